#pragma once

#include "ui/views/common/polling/PolledView.h"

/// A view that only reads: its own values and the banner in turn, with the banner's countdown between them.
class CMonitorView : public CPolledView {
protected:
    using CPolledView::CPolledView;

    /// Reads the view's values once, and shows them.
    virtual PollTask ReadValues() = 0;

    PollTask ReadAll() override { return ReadValues(); }

    PollTask Idle() override
    {
        for (;;) {
            co_await IdleUntilBanner();
            co_await ReadValues();
        }
    }
};
