/*
 * Lays a text field over the digits of a display while input is accepted. What is typed stays in
 * the field until Enter reads it and sets the value; Escape or leaving the field puts the current
 * digits back. OnChanged brings the field in line with the display's colours, place and enabled
 * state.
 */
#include "ui/widgets/inputs/AnalogOutput.h"

#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/drawing/Scale.h"

// WS_EX_CONTROLPARENT lets the dialog's Tab key reach the field inside.
CAnalogOutput::CAnalogOutput()
    : CAnalogDisplay(WS_CLIPCHILDREN, WS_EX_CONTROLPARENT),
      m_field({[this](UINT key) { return OnKey(key); }, [this] { m_field.Replace(Digits()); }})
{
}

void CAnalogOutput::SetAcceptsInput(bool accepts)
{
    if (accepts != m_acceptsInput) {
        Update(m_acceptsInput, accepts);
        m_field.Replace(Digits());
        OnChanged();
    }
}

void CAnalogOutput::Paint(CCanvas& canvas) const
{
    if (m_acceptsInput) {
        canvas.Card(canvas.Bounds(), Theme::Ink(BackgroundColour()), IsEnabled() ? Theme::kAccent : Theme::kBorder);
        PaintUnit(canvas);
    } else {
        CAnalogDisplay::Paint(canvas);
    }
}

LRESULT CAnalogOutput::OnMessage(const win::Message& message)
{
    if ((message.id == WM_LBUTTONDOWN || message.id == WM_SETFOCUS) && m_acceptsInput) {
        m_field.Focus();
        m_field.SelectAll();
        return 0;
    }
    if (message.id == WM_ENABLE) {
        OnChanged();
    }
    return CAnalogDisplay::OnMessage(message);
}

void CAnalogOutput::OnCreate()
{
    m_field.Create(m_window, Theme::Typeface::Value, ES_RIGHT);
}

void CAnalogOutput::OnChanged()
{
    m_field.SetColours(Theme::Ink(Colour()), Theme::Ink(BackgroundColour()));
    m_field.Place(DigitsBox());
    m_field.Offer(Digits());
    m_field.Enable(m_acceptsInput && IsEnabled());
    m_field.Show(m_acceptsInput);
}

bool CAnalogOutput::OnKey(UINT key)
{
    if (key == VK_RETURN) {
        Enter();
    } else if (key == VK_ESCAPE) {
        m_field.Replace(Digits());
    }
    return key == VK_RETURN || key == VK_ESCAPE;
}

void CAnalogOutput::Enter()
{
    // Enter in an untouched field sets nothing and raises no event.
    if (!m_acceptsInput || !m_field.IsBeingTyped()) {
        return;
    }
    const std::optional<double> typed = ReadNumber(m_field.Text());
    if (!typed) {
        MessageBeep(MB_ICONWARNING);
        m_field.Replace(Digits());
        return;
    }
    SetValue(*typed);
    // Shows the value as the display writes it, not as it was typed. The event comes after, so its
    // handler finds both field and value up to date.
    m_field.Replace(Digits());
    Raise(m_valueEntered);
}
