#include "ui/views/advanced/AdvancedViews.h"

ViewTable AdvancedViews()
{
    return {};
}
