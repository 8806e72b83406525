#pragma once

#include "ui/toolkit/host/ControlState.h"

#include <string>

#include <windows.h>

class IApplicationView;

namespace xml {
class Node;
}

/// A control of a layout description, as its view drives it. Deleting it destroys the windows that it created.
class IFdtControl {
public:
    virtual ~IFdtControl() = default;

    virtual void Create() = 0;
    virtual void Destroy() = 0;
    virtual void SetLabel(const std::wstring& label) = 0;
    /// The name of its element in a layout description.
    virtual std::wstring GetControlType() const = 0;
    virtual int GetControlId() const = 0;
    /// Selects the ControlData element that is meant for the control.
    virtual std::wstring GetTag() const = 0;
    virtual void SetViewId(int viewId) = 0;

    /// Shows what a ControlData element says. An attribute that cannot be read throws.
    virtual void Update(const xml::Node& controlData) = 0;
    virtual ControlState GetState() const = 0;
    virtual bool GetShowInstanceDatasetIcon() const = 0;
    virtual void SetShowInstanceDatasetIcon(bool show) = 0;
    /// Decides anew whether the user may edit.
    virtual void RefreshEnabled() = 0;

    // For custom controls that bring a dialog of their own.
    virtual bool IsDialogControl() const { return false; }
    virtual void OnViewActivated() {}
    virtual void SetOwnerView(IApplicationView* /*view*/) {}
    virtual void SetControllerWindow(HWND /*window*/) {}
};
