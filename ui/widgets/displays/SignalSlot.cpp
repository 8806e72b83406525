#include "ui/widgets/displays/SignalSlot.h"

#include "ui/widgets/drawing/Canvas.h"

void CSignalSlot::SetSignal(std::wstring_view name, std::wstring_view letter)
{
    m_name = name;
    Update(m_letter, letter);
}

void CSignalSlot::Paint(CCanvas& canvas) const
{
    const win::Box bounds = canvas.Bounds();
    if (IsSignalled()) {
        CImageDisplay::Paint(canvas);
        return;
    }
    const bool read = IsShown();
    canvas.Card(bounds, read ? Theme::kSurface : canvas.Background(), read ? Theme::kBorder : Theme::kRule);
    canvas.Text(m_letter, bounds,
                {Theme::Typeface::Strong, read ? Theme::kMutedText : Theme::kDisabledText, Align::Centre});
}

std::wstring CSignalSlot::Describe() const
{
    if (!IsShown()) {
        return m_name + L", not read yet";
    }
    return IsSignalled() ? m_name : m_name + L", inactive";
}
