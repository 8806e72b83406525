#pragma once

#include "ui/views/common/fields/BitEdits.h"
#include "ui/views/status/alarms/NamurConditions.h"

#include <optional>

class CImageDisplay;

/// The conditions of one NAMUR signal: a symbol for each, and a check box for its bit of the mask.
class CNamurPanel final : public CIndicatorPanel {
public:
    CNamurPanel(CPageView& view, const NamurCategory& category)
        : CIndicatorPanel(view, category.conditions), m_category(category)
    {
    }

    const NamurCategory& Category() const { return m_category; }
    void Build(const win::Box& bounds, int columns = 1);

    /// What cannot be shown stays as it was: neither throws.
    void ShowMask();
    /// Without a response, the board's conditions keep their look.
    void ShowInformation(std::uint16_t indications = 0, const std::optional<NamurResponse>& response = {}) const;
    /// Shows the board's conditions as not known, as they are until the board has answered.
    void ShowResponseUnknown() const;
    /// The DTM's mask as it is now, with the bits that the user has changed in the check boxes.
    std::uint32_t EditedMask() const;

    /// Adds a symbol at the left end of `cell`; `TextBox` is the rest.
    static CImageDisplay& AddSymbol(CPageView& view, const win::Box& cell, int id, int bitmap);
    static win::Box TextBox(const win::Box& cell);

private:
    void AddIndicator(const IndicatorRow& row, const win::Box& cell) override;
    void SetAvailable(std::size_t index, bool available) const override;
    void SetBit(std::size_t index, bool set) const override;

    const NamurCategory& m_category;
    std::vector<CImageDisplay*> m_symbols;
    CBitEdits m_edits;
};
