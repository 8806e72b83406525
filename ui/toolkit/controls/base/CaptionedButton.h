#pragma once

#include "platform/window/Window.h"

/// A check box or option button whose caption stays readable while it is disabled: a plain text then covers the
/// place of its own, which would be grey.
class CCaptionedButton : public win::Window {
public:
    CCaptionedButton(std::wstring caption, std::function<void()> onClick);

    void Create(HWND parent, const win::Box& bounds, DWORD style);
    void EnableInput(bool enable);
    bool IsChecked() const;
    void SetChecked(bool checked) const;
    win::WindowHandle GetCaptionWindow() const { return m_captionWindow; }

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;
    void OnDestroy() override { m_captionWindow.Destroy(); }
    void PlaceCaption() const;

    std::wstring m_caption;
    std::function<void()> m_onClick;
    win::Window m_captionWindow;
};
