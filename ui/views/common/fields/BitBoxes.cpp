#include "ui/views/common/fields/BitBoxes.h"

#include "platform/text/Numbers.h"

void CBitBoxes::Build(const win::Box& panel, int columns) const
{
    const int lines = (static_cast<int>(m_rows.size()) + columns - 1) / columns;
    for (int index = 0; const BitRow& row : m_rows) {
        const win::Box place = Page::Column(Page::Row(panel, index % lines), index / lines, columns);
        m_view.AddItem({row.id, win::kind::kCheckBox, place, row.textKey, row.tipKey ? row.tipKey : m_tipKey});
        ++index;
    }
}

std::uint32_t CBitBoxes::Show() const
{
    const std::uint32_t value = m_view.Support().GetBitEnumValueU32(m_parameter);
    for (const BitRow& row : m_rows) {
        BoxOf(row).SetChecked(value & row.bit);
    }
    return value;
}

std::uint32_t CBitBoxes::Compose(std::uint32_t bits) const
{
    std::uint32_t value = m_view.Support().GetBitEnumValueU32(m_parameter);
    for (const BitRow& row : m_rows) {
        if (row.bit & bits) {
            value = BoxOf(row).IsChecked() ? value | row.bit : value & ~row.bit;
        }
    }
    return value;
}

bool CBitBoxes::Set() const
{
    return m_view.Support().SetValue(m_parameter, text::ToString(Compose()));
}

void CBitBoxes::Enable(bool enable, std::uint32_t bits) const
{
    for (const BitRow& row : m_rows) {
        if (row.bit & bits) {
            BoxOf(row).Enable(enable);
        }
    }
}
