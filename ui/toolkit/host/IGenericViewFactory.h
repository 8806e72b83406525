#pragma once

#include "ui/toolkit/host/IApplicationView.h"

/// Makes the empty views that a layout description is built into, each with its window as a child of `parent`.
class IGenericViewFactory {
public:
    virtual ~IGenericViewFactory() = default;

    virtual std::unique_ptr<IApplicationViewLayout> CreateGenericView(HWND parent) = 0;
    virtual std::unique_ptr<IApplicationViewLayout> CreateTabbedPage(HWND parent) = 0;
    virtual std::unique_ptr<ITabbedApplicationView> CreateTabbedView(HWND parent) = 0;
};
