#pragma once

#include "ui/views/advanced/relays/RelayRules.h"
#include "ui/views/common/Outputs.h"
#include "ui/widgets/grid/GridTable.h"

#include <bitset>

class CGrid;

/// The table of one bank of relays: a row for each, in which only the cells that suit its function can be edited.
class CRelayGrid {
public:
    enum Column { kLabel, kState, kFunction, kContactType, kPosition, kStart, kStop, kColumnCount };
    /// Whether the cells that the user has changed give way to what is read.
    enum class Edits { Replaced, Kept };

    /// The row below the relays, in a table that has one.
    static constexpr int kMonitorRow = 1 + kOutputsPerBank;

    /// `firstOutput` counts among all outputs of the actuator, from 0. The row of a relay that is not fitted is grey
    /// from the column `absentFrom` on.
    CRelayGrid(CGlobalSupport& support, std::size_t firstOutput, Column absentFrom)
        : m_support(support), m_firstOutput(firstOutput), m_absentFrom(absentFrom)
    {
    }

    void SetupRelayGrid(CGrid& grid, int rows);
    CGrid& Grid() const { return *m_grid; }

    /// Takes the functions that this actuator has, and the contact types, from the descriptions of an output.
    void SetColumnChoices(const Param::DiscreteOutput& output);
    /// Names the relays that are fitted, "R1" or "S1", and leaves the rest of their rows empty until they are read;
    /// empties and greys the rows of the others.
    void ShowRelayLabels(wchar_t letter);
    /// A bit for each output of the actuator.
    void ShowRelayStates(std::uint16_t energized) const;
    void ShowState(int row, bool energized) const;
    void ShowRelayRows(const OutputBank& bank, Edits edits);

    /// What the user has changed, for the bank's record, whose other values go back as the DTM holds them: so the
    /// rows are shown from a read just before. A range in a row that the user has changed is put in order first.
    std::vector<CPollCycle::Setting> ApplyRelays(const OutputBank& bank) const;

private:
    /// What the view knows of a relay's row.
    struct RowState {
        bool isRead = false;
        /// The cells that the user has changed since they were read.
        std::bitset<kColumnCount> changed;
    };

    bool IsFitted(int row) const;
    RowState& StateOf(int row) { return m_rows.at(row - 1); }
    const RowState& StateOf(int row) const { return m_rows.at(row - 1); }
    /// Leaves the cells that the user has changed as they are.
    void ShowRelayRow(int row, const Param::DiscreteOutput& output) const;
    /// Answers the columns whose numbers it has changed.
    std::bitset<kColumnCount> CheckRange(int row) const;
    /// A stored value that the column cannot show is named as such, and not as some other value or none.
    void ShowChoice(GridCell cell, const std::vector<EnumChoiceItem>& choices,
                    std::optional<Relay::Function> value) const;
    void ShadeRow(int row) const;
    bool IsEditable(GridCell cell) const;
    void OnAfterEdit(GridCell cell);

    Relay::Function FunctionOf(int row) const;
    Relay::Range RangeOf(int row) const;
    double NumberAt(GridCell cell) const;
    void ShowNumber(GridCell cell, double number) const;
    std::wstring ValueText(GridCell cell) const;

    CGlobalSupport& m_support;
    std::size_t m_firstOutput;
    Column m_absentFrom;
    CGrid* m_grid = nullptr;
    std::vector<EnumChoiceItem> m_functions;
    std::vector<EnumChoiceItem> m_contactTypes;
    std::array<RowState, kOutputsPerBank> m_rows{};
};
