#pragma once

#include "ui/views/common/polling/PolledView.h"

/// A view that only reads: its own values and the banner in turn, with the banner's countdown between them.
class CMonitorView : public CPolledView {
protected:
    using CPolledView::CPolledView;

    /// Reads the view's values once, and shows them.
    virtual PollTask ReadValues() = 0;

    PollTask Begin() override { return Monitor(); }

    PollTask Monitor()
    {
        for (;;) {
            co_await ReadValues();
            co_await IdleUntilBanner();
        }
    }
};
