#include "ui/views/config/ConfigViews.h"

ViewTable ConfigViews()
{
    return {};
}
