#pragma once

#include "interfaces/Protocol.h"

#include <string>
#include <windows.h>

/// A window beside the views that hears every notification and ends with the control.
class ISubordinateWindow {
public:
    virtual ~ISubordinateWindow() = default;

    virtual HWND GetWindowHandle() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Deactivate() = 0;
    virtual void OnDataNotification(NotificationKind kind, const std::wstring& text) = 0;
};
