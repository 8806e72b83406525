#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Window.h"
#include "ui/widgets/Theme.h"

/// The borderless edit field with which a widget takes typing.
class CInputField final : public win::Window {
public:
    /// What the field tells its widget.
    struct Listener {
        /// Answers whether it has dealt with the key.
        std::function<bool(UINT key)> keyPressed;
        std::function<void()> focusLost;
        /// Whether Enter and Escape close the field, as they do the editor of a grid's cell, with or without typing.
        /// Otherwise they take in and discard what was typed, and do nothing where nothing was.
        bool closesOnEnterAndEscape = false;
    };

    explicit CInputField(Listener listener) : m_listener(std::move(listener)) {}

    /// `style` takes the ES_ flags.
    void Create(HWND widget, Theme::Typeface typeface, DWORD style);
    /// Centres the line vertically in the box.
    void Place(const win::Box& box) const;
    void SetColours(COLORREF text, COLORREF background);

    /// Whether the user has typed since the program last set the text.
    bool IsBeingTyped() const { return win::Edit(m_window).IsModified(); }
    /// Leaves alone what the user is typing.
    void Offer(std::wstring_view text) const;
    /// Discards it.
    void Replace(std::wstring_view text) const;
    void SelectAll() const { win::Edit(m_window).SelectAll(); }

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;

    Listener m_listener;
    COLORREF m_text = Theme::kText;
    COLORREF m_background = Theme::kSurface;
};
