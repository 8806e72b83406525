/*
 * Pairs the ids of the recording views with functions that build them, so that a view is made from
 * its id and a support object.
 */
#include "ui/views/recording/RecordingViews.h"

#include "ui/views/recording/AdDataLogger.h"
#include "ui/views/recording/PartialStrokeTest.h"
#include "ui/views/recording/TravelHistogram.h"

ViewTable RecordingViews()
{
    return {
        {ViewId::kTravelHistogram, MakeView<CDiagTravelHistogram>},
        {ViewId::kPartialStrokeTest, MakeView<CDiagPartialStrokeTest>},
        {ViewId::kDataLogger, MakeView<CDiagDataLogger>},
        {ViewId::kAdvancedDataLogger, MakeView<CDiagAdDataLogger>},
    };
}
