#pragma once

#include "platform/window/Window.h"
#include "ui/widgets/ITranslator.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/Vacancy.h"

class CCanvas;

/// A child window that paints itself without flicker, on whatever its parent puts behind it, and answers WM_GETTEXT
/// with what it shows. Its properties can be set before it is created, and setting one raises no event.
class CWidget : public win::Window {
public:
    /// Throws when the window cannot be created.
    void Create(HWND parent, const win::Box& bounds, int id = 0, std::wstring_view caption = {});
    /// Where the words that the widget writes of its own come from. It must outlive the widget; without one, the
    /// widget writes their keys.
    void SetTranslator(const ITranslator* translator) { Update(m_translator, translator); }

protected:
    explicit CWidget(DWORD style = 0, DWORD exStyle = 0) : m_style(style), m_exStyle(exStyle) {}

    virtual void Paint(CCanvas& canvas) const = 0;
    /// What the widget shows, in words; by default its caption.
    virtual std::wstring Describe() const { return m_caption; }
    virtual void OnCaptionChanged() {}
    LRESULT OnMessage(const win::Message& message) override;

    /// The text given at creation or with `SetText`.
    const std::wstring& Caption() const { return m_caption; }
    /// Why a vacant place holds nothing, in the user's words; nothing for `Vacancy::None`.
    std::wstring WordFor(Vacancy vacancy) const;
    /// The text with that reason after it.
    std::wstring WithVacancy(const std::wstring& text, Vacancy vacancy) const;

    /// Repaints only when the value is new: polls mostly bring what is already shown.
    template <class Property, class Value>
    void Update(Property& property, Value&& value)
    {
        if (property != value) {
            property = std::forward<Value>(value);
            Invalidate();
        }
    }

    /// Calls a copy of the handler, which may so replace itself.
    template <class... Arguments>
    static void Raise(std::function<void(Arguments...)> handler, Arguments... arguments)
    {
        if (handler) {
            handler(arguments...);
        }
    }

    /// Lets go of the mouse, if it is this widget that has captured it.
    void ReleaseMouse() const;

private:
    void Render(HDC dc) const;
    COLORREF Backdrop(HDC dc) const;

    DWORD m_style;
    DWORD m_exStyle;
    std::wstring m_caption;
    const ITranslator* m_translator = nullptr;
};
