/*
 * Paints the table in four clipped parts, so that cells scroll under the fixed ones, and edits one
 * cell at a time in a child window laid over it. Mouse and keys come in through OnMessage and lead
 * to BeginEdit, which opens a text field or, for a column with choices, a drop-down list. m_edited
 * is set for as long as an editor is open. EndEdit is the one way out, and stores an entry only
 * where it is accepted.
 */
#include "ui/widgets/grid/Grid.h"

#include "platform/com/Error.h"
#include "platform/window/ole/ControlKeys.h"
#include "ui/widgets/drawing/Canvas.h"

#include <utility>

namespace {

/// Column widths are in twips, 1440 to the inch. The pages are laid out in the pixels of a screen at the usual DPI.
constexpr int kTwipsPerPixel = 1440 / USER_DEFAULT_SCREEN_DPI;
constexpr int kPadding = 5;
constexpr int kChevronRoom = 14;
constexpr double kRuleShade = 0.12;
constexpr int kListHeight = 12 * CGrid::kRowHeight;

void PaintChevron(CCanvas& canvas, Spot tip)
{
    constexpr double kSize = 3;
    constexpr double kPenWidth = 1.3;
    const Spot path[] = {{tip.x - kSize, tip.y - kSize}, tip, {tip.x + kSize, tip.y - kSize}};
    canvas.Lines(path, kPenWidth, Theme::kMutedText);
}

} // namespace

CGrid::CGrid()
    : CWidget(WS_TABSTOP | WS_GROUP | WS_CLIPCHILDREN),
      m_field({.keyPressed = [this](UINT key) { return OnEditorKey(key); },
               .focusLost = [this] { EndEdit(true); },
               .closesOnEnterAndEscape = true}),
      m_list([this](const win::Message& message) { return OnListMessage(message); },
             [this](const win::Message& message) { return OnListNotification(message); })
{
}

void CGrid::SelectCell(GridCell cell)
{
    if (!Has(cell)) {
        throw com::Error(DISP_E_BADINDEX);
    }
    Update(m_current, cell);
}

// A header row ignores only the vertical offset and still moves sideways with its columns. With
// one fixed row and 30 pixels scrolled down, row 2 lies at 48 - 30 = 18, partly under the header.
win::Box CGrid::CellBox(GridCell cell) const
{
    const POINT offset = m_scroller.Offset();
    const int left = Edge(cell.column);
    const win::Box box{left, cell.row * kRowHeight, Edge(cell.column + 1) - left, kRowHeight};
    return box.Shifted(cell.column < Fixed().column ? 0 : -offset.x, cell.row < Fixed().row ? 0 : -offset.y);
}

void CGrid::SetEditable(bool editable)
{
    Update(m_editable, editable);
    if (!editable) {
        EndEdit(false);
    }
}

// Whether the list is shown tells the two editors apart, so OpenList has to show it and EndEdit
// has to hide it.
win::WindowHandle CGrid::Editor() const
{
    return !m_edited ? nullptr : m_list.IsShown() ? m_list.Hwnd() : m_field.Hwnd();
}

void CGrid::Paint(CCanvas& canvas) const
{
    const win::Box bounds = canvas.Bounds();
    const win::Box body = Body();
    // SetFixed allows more fixed rows or columns than the table has; without this limit the loops
    // would reach cells that do not exist, and throw.
    const GridCell first{std::min(Fixed().row, RowCount()), std::min(Fixed().column, ColumnCount())};
    const GridCell last{RowCount() - 1, ColumnCount() - 1};

    const std::vector<bool> crowded = CrowdedGroups();
    canvas.Fill(bounds, Theme::kSurface);
    PaintCells(canvas, body, {first, last}, crowded);
    PaintCells(canvas, {0, body.y, body.x, body.height}, {{first.row, 0}, {last.row, first.column - 1}}, crowded);
    PaintCells(canvas, {body.x, 0, body.width, body.y}, {{0, first.column}, {first.row - 1, last.column}}, crowded);
    PaintCells(canvas, {0, 0, body.x, body.y}, {{0, 0}, {first.row - 1, first.column - 1}}, crowded);
    canvas.Clip(bounds);
    canvas.Outline(bounds, Theme::kBorder);
}

// Group 0 is for the header rows, and each column has two more: column 2 has 5 for ordinary cells
// and 6 for those in header style.
int CGrid::TypefaceGroup(GridCell cell) const
{
    return cell.row < Fixed().row ? 0 : 1 + 2 * cell.column + (HasHeaderStyle(cell) ? 1 : 0);
}

// Measures the cells out of sight too, so the type size does not jump while scrolling. A merged
// run is measured once, over its whole width. A column of 70 pixels leaves 70 - 1 - 10 = 59 for
// text, or 45 beside a chevron.
std::vector<bool> CGrid::CrowdedGroups() const
{
    std::vector<bool> crowded(1 + 2 * ColumnCount(), false);
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            const GridCell cell{row, column};
            const Span span = SpanOf(cell);
            const int room = Edge(span.last.column + 1) - Edge(span.first.column) - 1 - 2 * kPadding -
                             (HasChevron(cell) ? kChevronRoom : 0);
            if (span.first == cell && TextWidth(CellText(cell), UsualTypeface(cell)) > room) {
                crowded[TypefaceGroup(cell)] = true;
            }
        }
    }
    return crowded;
}

COLORREF CGrid::FillOf(GridCell cell) const
{
    return Theme::Ink(GivenColour(cell).value_or(HasHeaderStyle(cell) ? Theme::kHeader : Theme::kSurface));
}

void CGrid::SetEditableWhere(std::function<bool(GridCell)> isEditable)
{
    m_isEditable = std::move(isEditable);
    Invalidate();
}

bool CGrid::IsOpenToEditing(GridCell cell) const
{
    return m_editable && IsEnabled() && (!m_isEditable || m_isEditable(cell));
}

// Has is tested before the predicate, since the current cell of an empty table is {0, 0} and does
// not exist. An open editor rules out a second one.
bool CGrid::CanEdit(GridCell cell) const
{
    return !m_edited && Has(cell) && !IsFixed(cell) && IsOpenToEditing(cell);
}

bool CGrid::HasChevron(GridCell cell) const
{
    return IsOpenToEditing(cell) && !HasHeaderStyle(cell) && FillOf(cell) == Theme::kSurface &&
           !ColumnChoices(cell.column).empty();
}

void CGrid::PaintCells(CCanvas& canvas, const win::Box& clip, const Span& cells, const std::vector<bool>& crowded) const
{
    canvas.Clip(clip);
    for (int row = cells.first.row; row <= cells.last.row; ++row) {
        for (int column = cells.first.column; column <= cells.last.column; ++column) {
            // A merged run can reach from the corner into the scrolling headers; each part then
            // paints what its clip shows of the same box.
            const Span span = SpanOf({row, column});
            const win::Box from = CellBox(span.first);
            const win::Box to = CellBox(span.last);
            // A cell has the lines to its right and below it.
            const win::Box box = win::Box::From({from.x + 1, from.y + 1, to.Right() + 1, to.Bottom() + 1});
            if (const win::Box seen = Overlap(box, clip); seen.width > 0 && seen.height > 0) {
                PaintCell(canvas, span.first, box, crowded[TypefaceGroup(span.first)]);
            }
        }
    }
}

void CGrid::PaintCell(CCanvas& canvas, GridCell cell, const win::Box& box, bool crowded) const
{
    const bool header = HasHeaderStyle(cell);
    const COLORREF fill = FillOf(cell);
    const win::Box inner{box.x, box.y, box.width - 1, box.height - 1};
    canvas.Fill(box, header ? Theme::kBorder : Theme::Blend(fill, Theme::kText, kRuleShade));
    canvas.Fill(inner, fill);

    win::Box textBox = inner.Inset(kPadding, 0);
    if (HasChevron(cell)) {
        textBox.width -= kChevronRoom;
        PaintChevron(canvas, {textBox.Right() + kChevronRoom / 2.0 + 1, inner.Centre().y + 2.0});
    }
    TextStyle style{UsualTypeface(cell), IsEnabled() ? Theme::TextOn(fill) : Theme::kDisabledText,
                    cell.column < Fixed().column ? Align::Left : Align::Centre};
    if (crowded) {
        style.typeface = Theme::Typeface::Small;
        // The inset is negative, 2 - 5 = -3: small text gets 3 more pixels on both sides and keeps
        // 2 of padding.
        textBox = textBox.Inset(2 - kPadding, 0);
    }
    canvas.Text(CellText(cell), textBox, style);

    if (cell == m_edited) {
        canvas.Card(inner, Theme::kSurface, Theme::kAccent, 0);
    } else if (cell == m_current && !IsFixed(cell) && HasFocus()) {
        canvas.Outline(inner, Theme::kAccent);
    }
}

std::wstring CGrid::Describe() const
{
    std::wstring text;
    for (int row = 0; row < RowCount(); ++row) {
        text += row > 0 ? L"\n" : L"";
        for (int column = 0; column < ColumnCount(); ++column) {
            text += column > 0 ? L"\t" : L"";
            text += Theme::WithColourName(CellText({row, column}), GivenColour({row, column}));
        }
    }
    return text;
}

LRESULT CGrid::OnMessage(const win::Message& message)
{
    // The editor is a child window placed for the old offset, so scrolling ends the edit and keeps
    // what was entered.
    if (m_scroller.Handle(message)) {
        EndEdit(true);
        return 0;
    }
    switch (message.id) {
    case WM_GETDLGCODE:
        // What is typed, and F2, open the current cell, and where they open none they are the frame's. Enter is the
        // dialog's where it neither opens the cell nor does anything else there. The grid pages, which asking for the
        // arrows does not say.
        if (CanEdit(m_current)) {
            return win::AskForKeys(message, DLGC_WANTARROWS | DLGC_WANTCHARS, {VK_PRIOR, VK_NEXT, VK_RETURN, VK_F2});
        }
        return ActsOnEnter() ? win::AskForKeys(message, DLGC_WANTARROWS, {VK_PRIOR, VK_NEXT, VK_RETURN})
                             : win::AskForKeys(message, DLGC_WANTARROWS, {VK_PRIOR, VK_NEXT});
    case WM_LBUTTONDOWN:
        Click(message.Point());
        return 0;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(message.wParam))) {
            return 0;
        }
        break;
    case WM_CHAR:
        BeginTyping(static_cast<wchar_t>(message.wParam));
        return 0;
    case WM_SETFOCUS:
        // The focus shows on the current cell, and a header shows none: it comes to the first cell of the body, where
        // Enter activates no header either.
        if (IsFixed(m_current) && Has(Fixed())) {
            m_current = Fixed();
            ScrollIntoView(m_current);
        }
        [[fallthrough]];
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case WM_ENABLE:
        EndEdit(false);
        break;
    }
    return CWidget::OnMessage(message);
}

void CGrid::OnCreate()
{
    m_field.Create(m_window, Theme::Typeface::Body, ES_CENTER);
    m_list.Create({.base = WC_COMBOBOXW}, m_window, {.style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST});
    m_list.SetFont(Theme::Font());
    OnShapeChanged();
}

// An edit is dropped, not stored, since its cell may be gone. The current cell falls back to {0,
// 0}, which an empty table does not have either, so Enter and editing test Has first.
void CGrid::OnShapeChanged()
{
    EndEdit(false);
    if (!Has(m_current)) {
        m_current = {};
    }
    m_scroller.SetContent({NaturalEdge(ColumnCount()) + 1, HeightFor(RowCount())});
    Invalidate();
}

// Adds up the twips before dividing, so rounding does not pile up: two columns of 100 twips end at
// 6 and 13 pixels, not at 6 and 12.
int CGrid::NaturalEdge(int column) const
{
    int twips = 0;
    for (int left = 0; left < column; ++left) {
        twips += ColumnTwips(left);
    }
    return twips / kTwipsPerPixel;
}

// Stretches the columns only when the client area is wider than they are, less one pixel for the
// closing line. Three columns of 70 pixels in a client width of 421 get 420, so the first border
// moves from 70 to 70 * 420 / 210 = 140.
int CGrid::Edge(int column) const
{
    const int natural = NaturalEdge(ColumnCount());
    const int room = ClientBox().width - 1;
    return natural > 0 && room > natural ? MulDiv(NaturalEdge(column), room, natural) : NaturalEdge(column);
}

win::Box CGrid::Body() const
{
    const win::Box client = ClientBox();
    return win::Box::From({Edge(std::min(Fixed().column, ColumnCount())) + 1,
                           HeightFor(std::min(Fixed().row, RowCount())), client.width, client.height});
}

std::optional<GridCell> CGrid::CellAt(POINT point) const
{
    // The fixed cells come first, and hide those that have scrolled under them.
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            if (CellBox({row, column}).Contains(point)) {
                return GridCell{row, column};
            }
        }
    }
    return std::nullopt;
}

void CGrid::ScrollIntoView(GridCell cell)
{
    // A cell that overhangs the end moves by the overhang, but never so far that its start leaves
    // the body. With a body from 25 to 145, a cell from 145 to 169 gives 24. The first test also
    // keeps the upper limit of the clamp from being negative.
    const auto shift = [](int begin, int end, int lower, int upper) {
        return begin < lower ? begin - lower : std::clamp(end - upper, 0, begin - lower);
    };
    const win::Box body = Body();
    const win::Box box = CellBox(cell).Shifted(1, 1);
    const POINT offset = m_scroller.Offset();
    m_scroller.ScrollTo({offset.x + shift(box.x, box.Right(), body.x, body.Right()),
                         offset.y + shift(box.y, box.Bottom(), body.y, body.Bottom())});
}

void CGrid::Click(POINT point)
{
    if (!IsEnabled()) {
        return;
    }
    // Closed before the clicked cell is activated, because CanEdit refuses every cell while one is
    // being edited.
    EndEdit(true);
    Focus();
    if (const std::optional<GridCell> cell = CellAt(point)) {
        Activate(*cell);
    }
}

// WM_GETDLGCODE and OnKey both ask this, so the grid claims Enter from the dialog where it then
// acts on it.
bool CGrid::ActsOnEnter() const
{
    return CanEdit(m_current) || (m_click && m_clickActsOn && Has(m_current) && m_clickActsOn(m_current));
}

void CGrid::Activate(GridCell cell)
{
    Update(m_current, cell);
    Raise(m_click, cell);
    BeginEdit(cell);
}

bool CGrid::OnKey(UINT key)
{
    // Without a cell in the body there is nowhere to go, and the limits of the clamps below would
    // be reversed.
    if (!Has(Fixed())) {
        return false;
    }
    const int page = std::max(1, Body().height / kRowHeight);
    // Home and End step by the whole table and rely on the clamp: with 10 rows, one of them fixed,
    // row 4 goes to -6 and so to 1, or to 14 and so to 9.
    const std::pair<UINT, GridCell> moves[] = {
        {VK_UP, {-1, 0}},       {VK_DOWN, {1, 0}},    {VK_LEFT, {0, -1}},          {VK_RIGHT, {0, 1}},
        {VK_PRIOR, {-page, 0}}, {VK_NEXT, {page, 0}}, {VK_HOME, {-RowCount(), 0}}, {VK_END, {RowCount(), 0}},
    };
    for (const auto& [moveKey, step] : moves) {
        if (moveKey == key) {
            SelectCell({std::clamp(m_current.row + step.row, Fixed().row, RowCount() - 1),
                        std::clamp(m_current.column + step.column, Fixed().column, ColumnCount() - 1)});
            ScrollIntoView(m_current);
            return true;
        }
    }
    if (key == VK_RETURN && !ActsOnEnter()) {
        return false;
    }
    if (key == VK_RETURN) {
        Activate(m_current);
    } else if (key == VK_F2) {
        BeginEdit(m_current);
    }
    return key == VK_RETURN || key == VK_F2;
}

void CGrid::BeginEdit(GridCell cell)
{
    if (!CanEdit(cell)) {
        return;
    }
    // The editor's place comes from CellBox, so the cell is scrolled into view first. m_edited is
    // set before the editor opens, because Editor() gives null without it.
    ScrollIntoView(cell);
    m_edited = cell;
    Invalidate();
    if (ColumnChoices(cell.column).empty()) {
        m_field.Place(CellBox(cell).Shifted(1, 1).Inset(kPadding, 1));
        m_field.Show();
        m_field.Focus();
        m_field.Replace(CellText(cell));
        m_field.SelectAll();
    } else {
        OpenList(cell);
    }
}

void CGrid::OpenList(GridCell cell)
{
    const win::ComboBox list(m_list);
    list.Clear();
    for (const std::wstring& choice : ColumnChoices(cell.column)) {
        list.Add(choice);
    }
    list.Select(list.Find(CellText(cell)).value_or(-1));
    const win::Box box = CellBox(cell);
    list.Move({box.x + 1, box.y + 1, box.width - 1, kListHeight});
    list.Show();
    list.Focus();
    list.ShowList();
}

void CGrid::BeginTyping(wchar_t first)
{
    // Control characters such as Backspace and Escape open nothing. The text field opens with its
    // text selected, so the character passed on to it replaces the old text.
    if (first >= L' ') {
        BeginEdit(m_current);
        Editor().Send(WM_CHAR, first);
    }
}

void CGrid::EndEdit(bool accept)
{
    // Fetched while m_edited is still set, since Editor() gives null afterwards.
    const win::WindowHandle editor = Editor();
    // Taken first, because an editor that loses the focus leads back here.
    const std::optional<GridCell> cell = std::exchange(m_edited, std::nullopt);
    if (!cell) {
        return;
    }
    const win::ComboBox list(m_list);
    std::optional<std::wstring> entry;
    // A field that was not typed in yields no entry, and so no event. In the list, the choice
    // selected on opening counts even when it is unchanged.
    if (editor == m_field && m_field.IsBeingTyped()) {
        entry = m_field.Text();
    } else if (const std::optional<int> choice = list.Selection(); editor == list && choice) {
        entry = list.ItemText(*choice);
    }
    // Only an editor that still has the focus hands it to the grid; if the user has moved on to
    // another control, it stays there.
    if (editor.HasFocus()) {
        Focus();
    }
    list.Send(CB_SHOWDROPDOWN, FALSE);
    editor.Show(false);
    Invalidate();
    // The check and the event come last, with the editor closed, so that a handler can open a cell
    // again.
    if (accept && entry && (!m_accepts || m_accepts(*cell, *entry))) {
        SetCellText(*cell, *entry);
        Raise(m_afterEdit, *cell);
    }
}

bool CGrid::OnEditorKey(UINT key)
{
    if (key != VK_RETURN && key != VK_ESCAPE) {
        return false;
    }
    EndEdit(key == VK_RETURN);
    return true;
}

win::Reply CGrid::OnListMessage(const win::Message& message)
{
    // The dialog would otherwise take Enter and Escape for its default and cancel buttons before
    // the list sees them.
    if (message.id == WM_GETDLGCODE && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
        return DLGC_WANTMESSAGE;
    }
    if (message.id == WM_KEYDOWN && OnEditorKey(static_cast<UINT>(message.wParam))) {
        return 0;
    }
    return {};
}

win::Reply CGrid::OnListNotification(const win::Message& message)
{
    // Editor() is the list only between OpenList and EndEdit, so the notifications that closing it
    // sets off are passed over.
    if (message.id != WM_COMMAND || Editor() != m_list) {
        return {};
    }
    switch (message.Code()) {
    case CBN_SELENDOK:
        EndEdit(true);
        break;
    case CBN_SELENDCANCEL:
    case CBN_KILLFOCUS:
        EndEdit(false);
        break;
    }
    return 0;
}
