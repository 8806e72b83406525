/*
 * Frames the place of a picture while it is inactive or hidden, then lets CImageDisplay paint over
 * the frame; once the picture is shown and active, the frame goes.
 */
#include "ui/widgets/displays/SignalSlot.h"

#include "ui/widgets/drawing/Canvas.h"

void CSignalSlot::Paint(CCanvas& canvas) const
{
    // A signal that is given stands alone.
    if (!IsShown() || !IsActive()) {
        canvas.Card(canvas.Bounds(), canvas.Background(), IsShown() ? Theme::kBorder : Theme::kRule);
    }
    CImageDisplay::Paint(canvas);
}

std::wstring CSignalSlot::Describe() const
{
    if (!IsShown()) {
        return WithVacancy(m_name, Vacancy::NotRead);
    }
    return IsActive() ? m_name : m_name + L", inactive";
}
