/*
 * Maps check boxes to bits of one parameter. Show sets the boxes and notes the value in m_edits,
 * against which Changes and Edited later compare the boxes.
 */
#include "ui/views/common/fields/BitBoxes.h"

#include "platform/text/Numbers.h"

void CBitBoxes::Build(const win::Box& panel, int columns) const
{
    // Rounds up, so that 7 rows in 3 columns take 3 lines; index 4 then stands in the second
    // column on the second line.
    const int lines = (static_cast<int>(m_rows.size()) + columns - 1) / columns;
    for (int index = 0; const BitRow& row : m_rows) {
        const win::Box place = Page::Column(Page::Row(panel, index % lines), index / lines, columns);
        m_view.AddItem({row.id, win::kind::kCheckBox, place, row.textKey, row.tipKey ? row.tipKey : m_tipKey});
        ++index;
    }
}

void CBitBoxes::Show()
{
    Show(m_view.Support().GetBitEnumValueU32(m_parameter));
}

void CBitBoxes::Show(std::uint32_t value)
{
    for (const BitRow& row : m_rows) {
        BoxOf(row).SetChecked(value & row.bit);
    }
    m_edits.Shown(value);
}

std::uint32_t CBitBoxes::Changes(std::uint32_t bits) const
{
    return m_edits.Changes(Checked(), Boxed(bits));
}

// Starts from the parameter's present value, so bits without a box, or not changed by the user,
// keep what they hold now.
std::uint32_t CBitBoxes::Edited(std::uint32_t bits) const
{
    return m_edits.Over(m_view.Support().GetBitEnumValueU32(m_parameter), Checked(), Boxed(bits));
}

bool CBitBoxes::Set() const
{
    return m_view.Support().SetValue(m_parameter, text::ToString(Edited()));
}

void CBitBoxes::SetEachClick()
{
    for (const BitRow& row : m_rows) {
        m_view.OnClick(row.id, [this] {
            // The result is not needed: Show reads the parameter back, so a refused click is
            // undone in the box.
            Set();
            Show();
        });
    }
}

void CBitBoxes::Enable(bool enable, std::uint32_t bits) const
{
    for (const BitRow& row : m_rows) {
        if (row.bit & bits) {
            BoxOf(row).Enable(enable);
        }
    }
}

std::uint32_t CBitBoxes::Checked() const
{
    std::uint32_t checked = 0;
    for (const BitRow& row : m_rows) {
        checked |= BoxOf(row).IsChecked() ? row.bit : 0;
    }
    return checked;
}

// Limits the request to bits that have a box; the others cannot count as changed.
std::uint32_t CBitBoxes::Boxed(std::uint32_t bits) const
{
    std::uint32_t boxed = 0;
    for (const BitRow& row : m_rows) {
        boxed |= row.bit;
    }
    return boxed & bits;
}
