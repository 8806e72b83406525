#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/fields/BitEdits.h"
#include "ui/views/common/page/PageView.h"

/// The check box of one bit.
struct BitRow {
    std::uint32_t bit;
    int id;
    const wchar_t* textKey;
    /// Without one, the box has the tip of its set.
    const wchar_t* tipKey = nullptr;
};

/// Check boxes for some of the bits of one parameter. They have no markers, and what they write of the parameter is
/// only what the user has changed in them.
class CBitBoxes {
public:
    static constexpr std::uint32_t kAllBits = ~0U;

    CBitBoxes(CPageView& view, Param::Id parameter, std::span<const BitRow> rows, const wchar_t* tipKey = L"")
        : m_view(view), m_parameter(parameter), m_rows(rows), m_tipKey(tipKey)
    {
    }

    /// Creates the boxes on a panel, column after column.
    void Build(const win::Box& panel, int columns) const;

    /// Shows the parameter's value.
    void Show();
    /// Shows `value`, such as the one just written.
    void Show(std::uint32_t value);
    /// Those of `bits` whose boxes the user has changed since they were shown.
    std::uint32_t Changes(std::uint32_t bits = kAllBits) const;
    /// The parameter's value as it is now, with those of `bits` that the user has changed as the boxes show them.
    std::uint32_t Edited(std::uint32_t bits = kAllBits) const;
    /// Puts the edited value into the parameter set; false when the DTM refuses it.
    bool Set() const;
    /// From now on every click puts the edited value into the parameter set at once, and the boxes show what it holds.
    void SetEachClick();
    void Enable(bool enable, std::uint32_t bits = kAllBits) const;

protected:
    CPageView& View() const { return m_view; }

private:
    win::Button BoxOf(const BitRow& row) const { return m_view.Item<win::Button>(row.id); }
    std::uint32_t Checked() const;
    std::uint32_t Boxed(std::uint32_t bits) const;

    CPageView& m_view;
    Param::Id m_parameter;
    std::span<const BitRow> m_rows;
    const wchar_t* m_tipKey;
    CBitEdits m_edits;
};
