/*
 * Shows one bank of relays in a grid, checks what the user enters and collects the changes for
 * writing. The cells' texts are themselves the store: functions, contact types and numbers are
 * parsed back from them whenever they are needed. Beside them, each row's state records whether it
 * has been read and which columns the user has changed. SetupRelayGrid must come first, followed
 * by SetColumnChoices and ShowRelayLabels; ShowRelayRows then fills the rows and opens them for
 * editing, and ApplyRelays turns the marked cells into settings.
 */
#include "ui/views/advanced/relays/RelayGrid.h"

#include "ui/shell/support/LocalNumbers.h"
#include "ui/widgets/grid/Grid.h"

#include <algorithm>
#include <ranges>
#include <tuple>

namespace {

using Choices = std::vector<EnumChoiceItem>;

// The captions stand in the order of the Column values, as do the widths below, so a new column
// has to be added to all three.
constexpr wchar_t kHeader[] = L"Relay Id|Status |Function |Contact Type |Position(%) |ST(%) |SP(%) ";
constexpr int kColumnTwips[CRelayGrid::kColumnCount] = {1100, 1400, 2200, 1800, 1200, 1200, 1200};
// Leaves out the header in row 0 and the monitor relay's row, which the view fills itself.
constexpr auto kRelayRows = std::views::iota(1, CRelayGrid::kMonitorRow);
constexpr wchar_t kNotShownKey[] = L"IDC_DO1_NOT_SHOWN";

/// The parameters of a relay, by the columns that show them.
constexpr std::pair<CRelayGrid::Column, Param::Id Param::DiscreteOutput::*> kSettings[] = {
    {CRelayGrid::kFunction, &Param::DiscreteOutput::function},
    {CRelayGrid::kContactType, &Param::DiscreteOutput::contactType},
    {CRelayGrid::kPosition, &Param::DiscreteOutput::position},
    {CRelayGrid::kStart, &Param::DiscreteOutput::startPosition},
    {CRelayGrid::kStop, &Param::DiscreteOutput::stopPosition},
};

// A value without a choice gives an empty text, which ShowChoice replaces by the text for a value
// that is not shown.
std::wstring CaptionOf(const Choices& choices, std::uint32_t value)
{
    const auto found = std::ranges::find(choices, value, &EnumChoiceItem::tag);
    return found == choices.end() ? std::wstring() : found->caption;
}

// The way back from a cell's text to its value. Of two choices with the same caption the first
// would win, so captions have to differ within a column.
std::optional<std::uint32_t> ValueOf(const Choices& choices, const std::wstring& caption)
{
    const auto found = std::ranges::find(choices, caption, &EnumChoiceItem::caption);
    return found == choices.end() ? std::nullopt : std::optional(found->tag);
}

std::vector<std::wstring> Captions(const Choices& choices, std::predicate<std::uint32_t> auto isOffered)
{
    std::vector<std::wstring> captions;
    for (const EnumChoiceItem& choice : choices) {
        if (isOffered(choice.tag)) {
            captions.push_back(choice.caption);
        }
    }
    return captions;
}

/// How a cell looks before anything is read: grey where nothing can ever be set, which is the state of every relay and
/// what the monitor relay lacks beside its settings, and elsewhere in the grid's own colour.
std::optional<COLORREF> LaidOutColour(GridCell cell)
{
    const bool isMonitorOnly = cell.row == CRelayGrid::kMonitorRow && cell.column >= CRelayGrid::kContactType;
    const bool applies = cell.row == 0 || (cell.column != CRelayGrid::kState && !isMonitorOnly);
    return applies ? std::nullopt : std::optional(Theme::kNotApplicable);
}

} // namespace

// The grid is not owned, and its callbacks hold this object's address, so the object must stay in
// place for as long as the grid can call them.
void CRelayGrid::SetupRelayGrid(CGrid& grid, int rows)
{
    m_grid = &grid;
    grid.SetSize(rows, kColumnCount);
    grid.SetHeader(kHeader);
    for (int column = 0; column < kColumnCount; ++column) {
        grid.SetColumnWidth(column, kColumnTwips[column]);
    }
    grid.SetEditable(true);
    grid.SetEditableWhere([this](GridCell cell) { return IsEditable(cell); });
    grid.OnAfterEdit([this](GridCell cell) { OnAfterEdit(cell); });
    // A text that is no number gives way to the number that the cell held, and Apply sends no number that nobody
    // typed.
    grid.AcceptEntryWhere([](GridCell cell, const std::wstring& entry) {
        return cell.column < kPosition || TextToDouble(entry).has_value();
    });
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            grid.SetCellColour({row, column}, LaidOutColour({row, column}));
        }
    }
}

// The members keep the full lists, while the function column offers only what suits the device
// type. A function that is read but not offered can thus still be given its caption.
void CRelayGrid::SetColumnChoices(const Param::DiscreteOutput& output)
{
    m_functions = m_support.GetEnumChoices(output.function);
    m_contactTypes = m_support.GetEnumChoices(output.contactType);
    const auto isOffered = std::bind_front(Relay::IsOffered, m_support.Device().type);
    m_grid->SetColumnChoices(kFunction, Captions(m_functions, isOffered));
    m_grid->SetColumnChoices(kContactType, Captions(m_contactTypes, [](std::uint32_t) { return true; }));
}

void CRelayGrid::ShowRelayLabels(wchar_t letter)
{
    for (const int row : kRelayRows) {
        // Drops the change marks and the sign that the row has been read, which locks its cells
        // until ShowRelayRows has run.
        StateOf(row) = {};
        const bool isFitted = IsFitted(row);
        for (int column = 0; column < kColumnCount; ++column) {
            const bool isAbsent = !isFitted && column >= m_absentFrom;
            m_grid->SetCellText({row, column}, {});
            m_grid->SetCellColour({row, column}, isAbsent ? Theme::kNotApplicable : LaidOutColour({row, column}));
        }
        if (isFitted) {
            // Rows count from 1 and outputs from 0: with a first output of 4, row 1 gets the
            // number 5.
            m_grid->SetCellText({row, kLabel}, letter + text::ToString(m_firstOutput + row));
        }
    }
}

void CRelayGrid::ShowRelayStates(std::uint16_t energized) const
{
    for (const int row : kRelayRows) {
        if (IsFitted(row)) {
            // With a first output of 4, row 1 takes bit 4 and row 2 bit 5.
            ShowState(row, energized >> (m_firstOutput + row - 1) & 1);
        }
    }
}

void CRelayGrid::ShowState(int row, bool energized) const
{
    m_grid->SetCellText({row, kState}, energized ? L"Energized" : L"De-Energized");
}

void CRelayGrid::ShowRelayRows(const OutputBank& bank, Edits edits)
{
    for (const int row : kRelayRows) {
        if (!IsFitted(row)) {
            continue;
        }
        RowState& state = StateOf(row);
        // The marks must go before ShowRelayRow, which skips each marked column.
        if (edits == Edits::Replaced) {
            state.changed.reset();
        }
        ShowRelayRow(row, bank[row - 1]);
        // Has to precede ShadeRow, as IsEditable refuses a row that has not been read and the
        // whole row would turn grey.
        state.isRead = true;
        ShadeRow(row);
        // The function is taken from the cell, so it may be one that the user chose and that has
        // not been written yet.
        if (!Relay::HasRange(FunctionOf(row))) {
            for (const Column column : {kStart, kStop}) {
                if (!state.changed[column]) {
                    m_grid->SetCellText({row, column}, L" ");
                }
            }
        }
    }
}

// Gives only the columns that the user has changed, and those that the range check had to correct.
// Despite being const it may alter the grid, since CheckRange shows the corrected numbers.
std::vector<CPollCycle::Setting> CRelayGrid::ApplyRelays(const OutputBank& bank) const
{
    std::vector<CPollCycle::Setting> settings;
    for (const int row : kRelayRows) {
        std::bitset<kColumnCount> written = StateOf(row).changed;
        // A row without changes is not checked, so a range that came from the actuator is never
        // rewritten just because it fails the check.
        if (written.any()) {
            written |= CheckRange(row);
        }
        for (const auto& [column, parameter] : kSettings) {
            if (!written[column]) {
                continue;
            }
            // The DTM keeps its own value for a cell that is blank.
            if (std::wstring value = ValueText({row, column}); !value.empty()) {
                settings.push_back({bank[row - 1].*parameter, std::move(value)});
            }
        }
    }
    return settings;
}

// The row is tested first because the header and the monitor relay have no output: row 0 would ask
// for the output before the bank's first.
bool CRelayGrid::IsFitted(int row) const
{
    return row >= 1 && row < kMonitorRow && HasOutput(m_support.Device(), m_firstOutput + row - 1);
}

void CRelayGrid::ShowRelayRow(int row, const Param::DiscreteOutput& output) const
{
    const std::bitset<kColumnCount>& kept = StateOf(row).changed;
    if (!kept[kFunction]) {
        const Relay::Function function = m_support.GetEnumValueU8(output.function);
        // A row that kept an earlier function would have Apply send that one.
        const bool isShown = Relay::IsShown(m_support.Device().type, function);
        // No value makes ShowChoice put the text for a function that is not shown, in place of the
        // caption left from an earlier read.
        ShowChoice({row, kFunction}, m_functions, isShown ? std::optional(function) : std::nullopt);
    }
    if (!kept[kContactType]) {
        ShowChoice({row, kContactType}, m_contactTypes, m_support.GetEnumValueU8(output.contactType));
    }
    for (const auto& [column, parameter] : kSettings) {
        if (column >= kPosition && !kept[column]) {
            ShowNumber({row, column}, m_support.GetNumericValueDouble(output.*parameter));
        }
    }
}

// Answers the columns whose numbers it corrected, so that ApplyRelays sends them too: if the user
// changed only the start and the check moves the stop, both are written.
std::bitset<CRelayGrid::kColumnCount> CRelayGrid::CheckRange(int row) const
{
    std::bitset<kColumnCount> changed;
    if (!Relay::HasRange(FunctionOf(row))) {
        return changed;
    }
    const Relay::Range range = RangeOf(row);
    const Relay::Range checked = range.Checked();
    for (const auto& [column, before, after] :
         {std::tuple{kStart, range.start, checked.start}, std::tuple{kStop, range.stop, checked.stop}}) {
        if (after != before) {
            ShowNumber({row, column}, after);
            changed.set(column);
        }
    }
    return changed;
}

void CRelayGrid::ShowChoice(GridCell cell, const Choices& choices, std::optional<Relay::Function> value) const
{
    const std::wstring caption = value ? CaptionOf(choices, *value) : std::wstring();
    m_grid->SetCellText(cell, caption.empty() ? m_support.GetText(kNotShownKey) : caption);
}

void CRelayGrid::ShadeRow(int row) const
{
    for (int column = kState; column < kColumnCount; ++column) {
        m_grid->SetCellColour({row, column}, IsEditable({row, column}) ? Theme::kSurface : Theme::kNotApplicable);
    }
}

// Also decides the shading, so a cell's colour and its editability agree. Position and range cells
// depend on the function now in the row, which is why a change of function calls for ShadeRow.
bool CRelayGrid::IsEditable(GridCell cell) const
{
    if (!IsFitted(cell.row) || !StateOf(cell.row).isRead) {
        return false;
    }
    switch (cell.column) {
    case kFunction:
    case kContactType:
        return true;
    case kPosition:
        return Relay::HasPosition(FunctionOf(cell.row));
    case kStart:
    case kStop:
        return Relay::HasRange(FunctionOf(cell.row));
    default:
        return false;
    }
}

// The mark keeps later reads from overwriting the cell and has Apply send it. An entered number is
// then read back from the cell, limited, and shown as accepted; a contact type needs the mark
// alone.
void CRelayGrid::OnAfterEdit(GridCell cell)
{
    StateOf(cell.row).changed.set(cell.column);
    if (cell.column == kFunction) {
        ShadeRow(cell.row);
    } else if (cell.column == kPosition) {
        ShowNumber(cell, Relay::LimitToStroke(NumberAt(cell)));
    } else if (cell.column == kStart) {
        ShowNumber(cell, RangeOf(cell.row).AcceptedStart());
    } else if (cell.column == kStop) {
        ShowNumber(cell, RangeOf(cell.row).AcceptedStop());
    }
}

// Takes the text in the cell, so a function just chosen counts at once. An empty cell or a text
// that is no choice counts as no function.
Relay::Function CRelayGrid::FunctionOf(int row) const
{
    return ValueOf(m_functions, m_grid->CellText({row, kFunction})).value_or(Relay::kNoFunction);
}

Relay::Range CRelayGrid::RangeOf(int row) const
{
    return {FunctionOf(row), NumberAt({row, kStart}), NumberAt({row, kStop})};
}

// A blank cell counts as 0, as in a row that has just been given a function with a range while its
// start and stop are still blank.
double CRelayGrid::NumberAt(GridCell cell) const
{
    return TextToDouble(m_grid->CellText(cell)).value_or(0);
}

void CRelayGrid::ShowNumber(GridCell cell, double number) const
{
    m_grid->SetCellText(cell, DoubleToText(number));
}

// Choices are sent as their values, not their captions, and numbers are parsed and formatted anew.
// An empty answer means that there is nothing to send, and ApplyRelays then leaves the parameter
// out.
std::wstring CRelayGrid::ValueText(GridCell cell) const
{
    const std::wstring& shown = m_grid->CellText(cell);
    if (cell.column == kFunction || cell.column == kContactType) {
        const auto value = ValueOf(cell.column == kFunction ? m_functions : m_contactTypes, shown);
        return value ? text::ToString(*value) : std::wstring();
    }
    const std::optional<double> number = TextToDouble(shown);
    return number ? DoubleToBstr(*number) : std::wstring();
}
