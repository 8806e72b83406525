#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/page/PageView.h"

/// The check box of one bit.
struct BitRow {
    std::uint32_t bit;
    int id;
    const wchar_t* textKey;
    /// Without one, the box has the tip of its set.
    const wchar_t* tipKey = nullptr;
};

/// Check boxes for some of the bits of one parameter. They have no markers.
class CBitBoxes {
public:
    static constexpr std::uint32_t kAllBits = ~0U;

    CBitBoxes(CPageView& view, Param::Id parameter, std::span<const BitRow> rows, const wchar_t* tipKey = L"")
        : m_view(view), m_parameter(parameter), m_rows(rows), m_tipKey(tipKey)
    {
    }

    /// Creates the boxes on a panel, column after column.
    void Build(const win::Box& panel, int columns) const;

    /// Shows the parameter's value, and answers it.
    std::uint32_t Show() const;
    /// The parameter's value, with those of `bits` that have a box as the box shows them.
    std::uint32_t Compose(std::uint32_t bits = kAllBits) const;
    /// Puts the composed value into the parameter set; false when the DTM refuses it.
    bool Set() const;
    void Enable(bool enable, std::uint32_t bits = kAllBits) const;

protected:
    CPageView& View() const { return m_view; }

private:
    win::Button BoxOf(const BitRow& row) const { return m_view.Item<win::Button>(row.id); }

    CPageView& m_view;
    Param::Id m_parameter;
    std::span<const BitRow> m_rows;
    const wchar_t* m_tipKey;
};
