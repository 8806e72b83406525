#pragma once

#include "ui/shell/views/ApplicationViewBase.h"
#include "ui/shell/views/TabbedApplicationView.h"
#include "ui/toolkit/host/IGenericViewFactory.h"

// A view that a layout describes needs nothing beyond what every view has.
using CGenericApplicationView = CApplicationViewBase;
using CGenericTabbedPage = CApplicationViewBase;

/// Gives the layout parser its empty views.
class CGenericViewFactory final : public IGenericViewFactory {
public:
    std::unique_ptr<IApplicationViewLayout> CreateGenericView(HWND parent) override
    {
        return Create<CGenericApplicationView>(parent);
    }

    std::unique_ptr<IApplicationViewLayout> CreateTabbedPage(HWND parent) override
    {
        return Create<CGenericTabbedPage>(parent);
    }

    std::unique_ptr<ITabbedApplicationView> CreateTabbedView(HWND parent) override
    {
        return Create<CGenericTabbedApplicationView>(parent);
    }

private:
    template <class View>
    static std::unique_ptr<View> Create(HWND parent)
    {
        auto view = std::make_unique<View>();
        view->Create(parent);
        return view;
    }
};
