/*
 * Lays out a table of bits as a group of indicators and colours them from the words a view has
 * read. Build makes one widget for each row in table order, so an index means the same in m_rows
 * and m_widgets; ShowAvailability and Show rely on that and need Build to have run.
 */
#include "ui/views/status/indicators/IndicatorPanel.h"

#include "ui/widgets/displays/EditDisplay.h"
#include "ui/widgets/displays/RoundLed.h"

void CIndicatorPanel::Build(const IndicatorLayout& layout)
{
    m_view.AddPanel(layout.bounds, layout.titleKey, layout.id);

    const int lines = (static_cast<int>(m_rows.size()) + layout.columns - 1) / layout.columns;
    // Never higher than the pitch, or neighbouring lines would overlap.
    const int height = std::min(layout.pitch, Theme::kFieldHeight);
    const win::Box firstLine{layout.bounds.x + Theme::kMargin, layout.bounds.y + layout.top,
                             layout.bounds.width - 2 * Theme::kMargin, height};
    for (int index = 0; const IndicatorRow& row : m_rows) {
        // Fills one column before the next. With 15 rows in two columns there are 8 lines, so
        // index 9 goes to column 9 / 8 = 1, shifted down by 9 % 8 = 1 pitch.
        AddIndicator(row,
                     Page::Column(firstLine, index / lines, layout.columns).Shifted(0, index % lines * layout.pitch));
        ++index;
    }
}

void CIndicatorPanel::ShowAvailability() const
{
    const DeviceFacts device = m_view.Device();
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const IndicatorRow& row = m_rows[index];
        const bool available = row.fitted(device);
        SetAvailable(index, available);
        if (row.labelId != CPageView::kNoId) {
            m_view.Item(row.labelId).Enable(available);
        }
    }
}

void CIndicatorPanel::Show(std::initializer_list<std::uint32_t> words) const
{
    const DeviceFacts device = m_view.Device();
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const IndicatorRow& row = m_rows[index];
        // A row whose word was not passed keeps its colour, and the check keeps the index below
        // within the list.
        if (row.word < words.size() && row.fitted(device)) {
            SetBit(index, std::data(words)[row.word] >> row.bit & 1);
        }
    }
}

template <>
void CLampPanel::AddIndicator(const IndicatorRow& row, const win::Box& cell)
{
    m_widgets.push_back(&AddLamp(m_view, cell, row.id, row.labelId, row.KeyFor(m_view.Device().type)));
}

template <>
void CBoxPanel::AddIndicator(const IndicatorRow& row, const win::Box& cell)
{
    m_widgets.push_back(&m_view.AddWidget<CEditDisplay>(row.id, cell));
    m_widgets.back()->SetText(m_view.GetText(row.KeyFor(m_view.Device().type)));
}

template <class Widget>
void CColourPanel<Widget>::SetAvailable(std::size_t index, bool available) const
{
    // An available indicator keeps its colour until Show paints it.
    m_widgets[index]->SetActive(available);
    if (!available) {
        m_widgets[index]->SetColour(Theme::kNotAvailable);
    }
}

template <class Widget>
void CColourPanel<Widget>::SetBit(std::size_t index, bool set) const
{
    m_widgets[index]->SetColour(set ? m_colours.set : m_colours.clear);
}

// The member bodies are in this file, so a panel of another widget type needs its own line here,
// after its AddIndicator.
template class CColourPanel<CRoundLed>;
template class CColourPanel<CEditDisplay>;

CRoundLed& AddLamp(CPageView& view, const win::Box& cell, int id, int labelId, const wchar_t* key)
{
    const int labelOffset = cell.height + Theme::kGap;
    auto& lamp = view.AddWidget<CRoundLed>(id, Page::Cell(cell, 0, cell.height));
    view.AddLabel(Page::Cell(cell, labelOffset, cell.width - labelOffset), key, labelId);
    return lamp;
}
