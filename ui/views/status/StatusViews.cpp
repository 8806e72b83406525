#include "ui/views/status/StatusViews.h"

ViewTable StatusViews()
{
    return {};
}
