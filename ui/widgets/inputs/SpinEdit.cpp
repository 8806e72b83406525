/*
 * Keeps a whole number in two places, the stored value and the text of the edit field, and brings
 * them together in Step. Reading the value parses the text, so an unfinished entry counts at once,
 * held within the limits. Enter, loss of focus, the arrow keys and the drawn arrows go through
 * Step, which writes the limited result to both; Escape puts the stored value back.
 */
#include "ui/widgets/inputs/SpinEdit.h"

#include "ui/widgets/drawing/Canvas.h"
#include "ui/widgets/drawing/Scale.h"

#include <cmath>

namespace {

constexpr int kArrowWidth = 18;
constexpr int kPadding = 5;
constexpr int kSteps[] = {+1, -1};

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 70;

} // namespace

CSpinEdit::CSpinEdit()
    : CWidget(WS_CLIPCHILDREN | WS_GROUP, WS_EX_CONTROLPARENT),
      m_field({[this](UINT key) { return OnKey(key); }, [this] { Step(0); }})
{
}

void CSpinEdit::SetLimits(int lower, int upper)
{
    m_lower = lower;
    // std::clamp in Limited needs ordered bounds, so an upper limit below the lower one is raised
    // to it.
    m_upper = std::max(lower, upper);
    SetValue(m_value);
}

int CSpinEdit::IntValue() const
{
    return Limited(ReadNumber(m_field.Text()).value_or(m_value));
}

void CSpinEdit::SetValue(double value)
{
    m_value = Limited(value);
    m_field.Offer(std::to_wstring(m_value));
}

win::Box CSpinEdit::ArrowBox(int step) const
{
    const win::Box inner = ClientBox().Inset(1, 1);
    const int upper = inner.height / 2;
    // The lower arrow takes the odd pixel: an inner height of 21 is split into 10 and 11.
    return {inner.Right() - kArrowWidth, step > 0 ? inner.y : inner.y + upper, kArrowWidth,
            step > 0 ? upper : inner.height - upper};
}

void CSpinEdit::Paint(CCanvas& canvas) const
{
    constexpr double kHalfWidth = 3;
    constexpr double kHalfHeight = 1.5;
    constexpr double kPenWidth = 1.4;

    const bool enabled = IsEnabled();
    canvas.Card(canvas.Bounds(), enabled ? Theme::kSurface : Theme::kPage, Theme::kBorder);
    for (const int step : kSteps) {
        const win::Box box = ArrowBox(step);
        canvas.Clip(box);
        canvas.Card(canvas.Bounds(), step == m_held ? Theme::kAccentTint : Theme::kPage, Theme::kBorder);
        canvas.Fill({box.x, box.y, 1, box.height}, Theme::kBorder);

        const Spot centre{box.x + box.width / 2.0 + 0.5, box.y + box.height / 2.0};
        // Since y grows downwards, a step of +1 puts the tip above the centre and -1 below it.
        const Spot chevron[] = {{centre.x - kHalfWidth, centre.y + step * kHalfHeight},
                                {centre.x, centre.y - step * kHalfHeight},
                                {centre.x + kHalfWidth, centre.y + step * kHalfHeight}};
        canvas.Lines(chevron, kPenWidth, enabled ? Theme::kText : Theme::kDisabledText);
    }
}

std::wstring CSpinEdit::Describe() const
{
    return std::to_wstring(IntValue());
}

LRESULT CSpinEdit::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SETFOCUS:
        m_field.Focus();
        return 0;
    case WM_LBUTTONDOWN:
        Press(message.Point());
        return 0;
    case WM_LBUTTONUP:
        ReleaseMouse();
        [[fallthrough]];
    // The capture can go without the button coming up; the repeat must end then too.
    case WM_CAPTURECHANGED:
        StopTimer(kRepeatTimer);
        Update(m_held, 0);
        return 0;
    case WM_ENABLE:
        m_field.Enable(IsEnabled());
        m_field.SetColours(Theme::kText, IsEnabled() ? Theme::kSurface : Theme::kPage);
        break;
    }
    return CWidget::OnMessage(message);
}

void CSpinEdit::OnCreate()
{
    m_field.Create(m_window, Theme::Typeface::Body, WS_VISIBLE | ES_RIGHT | ES_NUMBER);
    // Fills the new field with the value held so far.
    SetValue(m_value);
}

void CSpinEdit::OnSize()
{
    win::Box box = ClientBox().Inset(kPadding, 1);
    box.width -= kArrowWidth;
    m_field.Place(box);
}

void CSpinEdit::OnTimer(UINT_PTR)
{
    if (m_held != 0) {
        Step(m_held);
        // Replaces the longer first wait, so that a short click steps only once.
        StartTimer(kRepeatTimer, kRepeatMs);
    }
}

bool CSpinEdit::OnKey(UINT key)
{
    switch (key) {
    case VK_UP:
        Step(+1);
        return true;
    case VK_DOWN:
        Step(-1);
        return true;
    case VK_RETURN:
        Step(0);
        return true;
    case VK_ESCAPE:
        m_field.Replace(std::to_wstring(m_value));
        return true;
    default:
        return false;
    }
}

void CSpinEdit::Press(POINT point)
{
    if (!IsEnabled()) {
        return;
    }
    m_field.Focus();
    for (const int step : kSteps) {
        if (ArrowBox(step).Contains(point)) {
            SetCapture(m_window);
            Update(m_held, step);
            Step(step);
            StartTimer(kRepeatTimer, kFirstRepeatMs);
        }
    }
}

void CSpinEdit::Step(int step)
{
    // Starts from what is typed: with 40 typed over a stored 5, the up arrow gives 41. A step of 0
    // just takes the text in. Replace then ends the typing, so SetValue can show its values again.
    m_value = Limited(Value() + step);
    m_field.Replace(std::to_wstring(m_value));
}

int CSpinEdit::Limited(double value) const
{
    // A NaN would pass through the clamp, and converting it to int is undefined. Clamping before
    // the conversion keeps huge values in range too.
    return std::isnan(value) ? m_lower : static_cast<int>(std::clamp<double>(std::round(value), m_lower, m_upper));
}
