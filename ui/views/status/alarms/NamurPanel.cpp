#include "ui/views/status/alarms/NamurPanel.h"

#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "ui/shell/Resources.h"
#include "ui/widgets/displays/ImageDisplay.h"

namespace {

enum SymbolPicture { kUnknown, kAbsent, kSignalled };

// Sixty-eight conditions on one page leave little room between them.
constexpr int kPitch = 19;
constexpr int kTop = Theme::kGroupHeader + 3;

} // namespace

void CNamurPanel::Build(const win::Box& bounds, int columns)
{
    CIndicatorPanel::Build({m_category.panelId, m_category.titleKey, bounds, columns, kPitch, kTop});
}

void CNamurPanel::ShowMask()
{
    com::Guard([&] {
        const std::uint32_t mask = m_view.Support().GetBitEnumValueULong(m_category.mask);
        const DeviceFacts device = m_view.Device();
        for (const IndicatorRow& row : m_rows) {
            if (row.word == kInformationWord && row.fitted(device)) {
                m_view.Item<win::Button>(row.labelId).SetChecked(mask >> row.bit & 1);
            }
        }
        m_edits.Shown(mask);
    });
}

void CNamurPanel::ShowInformation(std::uint16_t indications, const std::optional<NamurResponse>& response) const
{
    com::Guard([&] {
        const std::uint32_t information = m_view.Support().GetBitEnumValueULong(m_category.information);
        if (response) {
            Show({information, indications, response->word1, response->word2});
        } else {
            Show({information, indications});
        }
    });
}

void CNamurPanel::ShowResponseUnknown() const
{
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        if (m_rows[index].word == kResponseWord1 || m_rows[index].word == kResponseWord2) {
            m_symbols[index]->SelectPicture(kUnknown);
        }
    }
}

std::uint32_t CNamurPanel::EditedMask() const
{
    std::uint32_t checked = 0;
    for (const IndicatorRow& row : m_rows) {
        if (row.word == kInformationWord && m_view.Item<win::Button>(row.labelId).IsChecked()) {
            checked |= 1U << row.bit;
        }
    }
    return m_edits.Over(m_view.Support().GetBitEnumValueULong(m_category.mask), checked,
                        EditableBits(m_category, m_view.Device()));
}

CImageDisplay& CNamurPanel::AddSymbol(CPageView& view, const win::Box& cell, int id, int bitmap)
{
    auto& symbol = view.AddWidget<CImageDisplay>(id, Page::Cell(cell, 0, Theme::kIconSize));
    symbol.AddPicture(com::Module::Instance(), bitmap);
    return symbol;
}

win::Box CNamurPanel::TextBox(const win::Box& cell)
{
    constexpr int kOffset = Theme::kIconSize + Theme::kGap;
    return Page::Cell(cell, kOffset, cell.width - kOffset);
}

void CNamurPanel::AddIndicator(const IndicatorRow& row, const win::Box& cell)
{
    CImageDisplay& symbol = AddSymbol(m_view, cell, row.id, Resource::kSmallUnknownBitmap);
    symbol.AddPicture(com::Module::Instance(), Resource::kSmallNormalBitmap);
    symbol.AddPicture(com::Module::Instance(), m_category.bitmap);
    m_symbols.push_back(&symbol);
    if (row.word == kInformationWord) {
        m_view.AddItem({row.labelId, win::kind::kCheckBox, TextBox(cell), row.key, L"CHECK_TO_MASK"});
    } else {
        // In line with the texts of the check boxes.
        m_view.AddLabel(TextBox(cell).Inset(Theme::kIconSize + 1, 0), row.key, row.labelId);
    }
}

void CNamurPanel::SetAvailable(std::size_t index, bool available) const
{
    m_symbols[index]->SetActive(available);
}

void CNamurPanel::SetBit(std::size_t index, bool set) const
{
    m_symbols[index]->SelectPicture(set ? kSignalled : kAbsent);
}
