#include "ui/views/recording/RecordingViews.h"

ViewTable RecordingViews()
{
    return {};
}
