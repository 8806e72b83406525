#pragma once

#include "platform/window/Window.h"

/// A push button that the keyboard can press outside a dialog box: it is the default button while it has the focus,
/// and releasing Enter on it is a click.
class CAtlButtonBase : public win::Window {
public:
    /// Without `onClick`, a click reaches the parent as WM_COMMAND.
    explicit CAtlButtonBase(std::function<void()> onClick = {}) : m_onClick(std::move(onClick)) {}

    void Create(HWND parent, const win::Placement& placement);

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;

    void SetDefaultLook(bool isDefault) const;

    std::function<void()> m_onClick;
};
