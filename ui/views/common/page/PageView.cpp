#include "ui/views/common/page/PageView.h"

#include "platform/window/DeviceContext.h"
#include "platform/window/Subclass.h"
#include "ui/shell/Resources.h"
#include "ui/shell/areas/Bitmaps.h"
#include "ui/toolkit/host/INavigationArea.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/host/IStatusArea.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/gauges/SpectrumDisplay.h"
#include "ui/widgets/grid/Grid.h"
#include "ui/widgets/plot/Plot.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>

namespace {

/// The shape of a picture with an alpha channel, as the mask of an icon: set where the picture is transparent. A
/// disabled button draws its icon as this shape in grey.
win::UniqueBitmap MaskOf(HBITMAP colours, SIZE size)
{
    constexpr BYTE kLeastOpaque = 128;
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = size.cx,
                                    .biHeight = -size.cy,
                                    .biPlanes = 1,
                                    .biBitCount = 32,
                                    .biCompression = BI_RGB}};
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(size.cx) * size.cy);
    const win::ClientDc screen(nullptr);
    if (GetDIBits(screen, colours, 0, size.cy, pixels.data(), &format, DIB_RGB_COLORS) != size.cy) {
        return win::UniqueBitmap(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    }
    // The rows of a monochrome bitmap are padded to 16 bits.
    const int stride = (size.cx + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * size.cy);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (pixels[static_cast<std::size_t>(y) * size.cx + x].rgbReserved < kLeastOpaque) {
                bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> x % 8);
            }
        }
    }
    return win::UniqueBitmap(CreateBitmap(size.cx, size.cy, 1, 1, bits.data()));
}

/// A button keeps the transparency of an icon, but not always that of a bitmap.
win::UniqueIcon LoadBitmapAsIcon(WORD resource)
{
    const win::UniqueBitmap colours = LoadBitmapResource(resource);
    const SIZE size = BitmapSize(colours.get());
    const win::UniqueBitmap mask = MaskOf(colours.get(), size);
    ICONINFO parts{.fIcon = TRUE, .hbmMask = mask.get(), .hbmColor = colours.get()};
    return win::UniqueIcon(colours ? CreateIconIndirect(&parts) : nullptr);
}

constexpr win::ControlKind kOption{L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON};
/// Starts a set of options.
constexpr win::ControlKind kFirstOption = kOption.With(WS_TABSTOP | WS_GROUP);
/// Takes the mouse, for the control whose words it holds.
constexpr win::ControlKind kWordsLabel = win::kind::kLabel.With(SS_NOTIFY);

constexpr win::Box MarkOf(const win::Box& option)
{
    return Page::Cell(option, 0, Theme::kIconSize);
}

/// The marks of the set that `mark` is one of: they follow one another, and only the first of them starts a group.
std::vector<win::Button> SetOf(HWND mark)
{
    HWND first = mark;
    while (first && !(win::WindowHandle(first).Style() & WS_GROUP)) {
        first = GetWindow(first, GW_HWNDPREV);
    }
    std::vector<win::Button> marks;
    for (HWND next = first; next && (next == first || !(win::WindowHandle(next).Style() & WS_GROUP));
         next = GetWindow(next, GW_HWNDNEXT)) {
        marks.emplace_back(next);
    }
    return marks;
}

/// A radio button that is unchecked gives up its tab stop, so with none of a set checked TAB would pass the set by:
/// the tab stop is then the first option's, and otherwise the checked one's.
LRESULT KeepsItsSetATabStop(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == BM_SETCHECK) {
        const std::vector<win::Button> marks = SetOf(window);
        const bool noneChecked = std::ranges::none_of(marks, &win::Button::IsChecked);
        for (const win::Button& mark : marks) {
            const bool stop = mark.IsChecked() || (noneChecked && mark.Hwnd() == marks.front().Hwnd());
            mark.ModifyStyle(stop ? 0 : WS_TABSTOP, stop ? WS_TABSTOP : 0);
        }
    }
    return result;
}

/// No wider than the words in the strongest face in which they are shown, so that they stay beside the mark on a
/// wider page, and with a pixel on either side for the focus.
win::Box WordsOf(const win::Box& option, const std::wstring& words)
{
    constexpr int kOffset = Theme::kIconSize + Theme::kGap;
    const int width = win::MeasureText(words, Theme::Font(Theme::Typeface::Strong)).cx + 2;
    return Page::Cell(option, kOffset, std::min(width, option.width - kOffset));
}

/// Panels, plots, grids and spectra have room to share; every other widget keeps its size.
Widening WideningOf(CWidget& widget)
{
    const bool shares = dynamic_cast<CPanel*>(&widget) || dynamic_cast<CPlot*>(&widget) ||
                        dynamic_cast<CGrid*>(&widget) || dynamic_cast<CSpectrumDisplay*>(&widget);
    return shares ? Widening::Shares : Widening::Keeps;
}

} // namespace

void CPageView::Activate()
{
    CApplicationViewBase::Activate();
    m_onAnswer = nullptr;
    if (IStatusArea* status = Controller().GetStatusArea(); status && *m_title.statusKey) {
        status->SetStatusText(GetText(m_title.statusKey));
    }
}

void CPageView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    if (kind == NotificationKind::UserDialogAnswer && m_onAnswer && IsActive()) {
        std::exchange(m_onAnswer, nullptr)(text == kAnswerYes);
    }
}

bool CPageView::IsObserver() const
{
    return Controller().GetUserLevel() == kObserverUserLevel;
}

void CPageView::AddItems(std::span<const ItemRow> rows)
{
    for (const ItemRow& row : rows) {
        CreateItem(row);
    }
}

void CPageView::AddOptions(std::span<const OptionRow> options, DWORD style)
{
    std::vector<HWND> marks;
    for (const OptionRow& option : options) {
        m_joiningGroup = !marks.empty();
        const win::ControlKind kind = (marks.empty() ? kFirstOption : kOption).With(style);
        marks.push_back(CreateItem({option.id, kind, option.label ? MarkOf(option.bounds) : option.bounds,
                                    option.label ? L"" : option.textKey, option.tipKey}));
        win::AddSubclass(marks.back(), KeepsItsSetATabStop);
    }
    m_joiningGroup = false;
    // After all the marks, so that the first label ends their group and the arrow keys go from mark to mark.
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (const OptionRow& option = options[index]; option.label) {
            AddWordsOf(marks[index], WordsOf(option.bounds, GetText(option.textKey)), option.textKey, *option.label);
        }
    }
}

win::WindowHandle CPageView::AddLabel(const win::Box& bounds, const wchar_t* textKey, int id)
{
    return CreateItem({id, win::kind::kLabel, bounds, textKey});
}

win::WindowHandle CPageView::AddWordsOf(HWND control, const win::Box& bounds, const wchar_t* textKey, int id)
{
    const HWND label = CreateItem({id, kWordsLabel, bounds, textKey});
    m_captions.push_back(std::make_unique<win::Caption>(control, label));
    return label;
}

CPanel& CPageView::AddPanel(const win::Box& bounds, const wchar_t* titleKey, int id)
{
    auto& panel = AddWidget<CPanel>(id, bounds);
    panel.SetText(GetText(titleKey));
    return panel;
}

CStateIcon CPageView::AddStateIcon(HWND field)
{
    const auto found = std::ranges::find(m_placements, field, &Placement::window);
    if (found == m_placements.end()) {
        throw std::logic_error("A state icon is made only for a control of its page");
    }
    const auto of = static_cast<std::size_t>(found - m_placements.begin());
    const CStateIcon icon = CStateIcon::CreateFor(*this, GetDlgCtrlID(field), found->box.bounds);
    m_placements.back().iconOf = of;
    return icon;
}

void CPageView::AddBackButton(int id, int viewId, const wchar_t* tipKey, const wchar_t* textKey)
{
    AddNavigationButton(id, viewId, textKey, tipKey);
    ShowPicture(id, Resource::kBackBitmap);
}

void CPageView::AddNavigationButton(int id, int viewId, const wchar_t* textKey, const wchar_t* tipKey)
{
    const PageButton button{id, textKey, tipKey, [this, viewId] { NavigateTo(viewId); }};
    m_buttonRowEnd = AddButton(button, m_buttonRowEnd).Bounds().Right() + Theme::kGap;
}

void CPageView::AddPictureButton(int id, WORD bitmap, const wchar_t* tipKey)
{
    m_buttonRowEnd = AddButton({id, L"", tipKey, {}}, m_buttonRowEnd).Bounds().Right() + Theme::kGap;
    ShowPicture(id, bitmap);
}

void CPageView::AddActionButtons(std::initializer_list<PageButton> buttons)
{
    int left = Page::kButtonRow.Right() + Theme::kGap;
    for (const PageButton& button : buttons) {
        left -= ButtonWidth(button.textKey) + Theme::kGap;
    }
    for (const PageButton& button : buttons) {
        left = AddButton(button, left).Bounds().Right() + Theme::kGap;
        m_placements.back().box.widening = Widening::KeepsRight;
    }
}

void CPageView::On(int id, UINT code, std::function<void()> handler)
{
    m_handlers[{id, code}] = std::move(handler);
}

void CPageView::Place(int id, const win::Box& bounds)
{
    if (Placement* placement = PlacementOf(id)) {
        placement->box.bounds = bounds;
        PlaceAll();
    }
}

void CPageView::ShareWidth(int id)
{
    if (Placement* placement = PlacementOf(id)) {
        placement->box.widening = Widening::Shares;
        PlaceAll();
    }
}

CPageView::Placement* CPageView::PlacementOf(int id)
{
    const auto found = std::ranges::find(m_placements, Item(id).Hwnd(), &Placement::window);
    return found == m_placements.end() ? nullptr : &*found;
}

void CPageView::EnableItems(std::initializer_list<int> ids, bool enable) const
{
    for (const int id : ids) {
        Item(id).Enable(enable);
    }
}

void CPageView::NavigateTo(int viewId) const
{
    if (INavigationArea* navigation = Controller().GetNavigationArea()) {
        navigation->SelectViewId(viewId);
    }
}

void CPageView::Ask(const std::wstring& question, std::function<void(bool)> onAnswer)
{
    // The answer can arrive before SetItem returns, so the handler is kept first.
    m_onAnswer = std::move(onAnswer);
    m_support.SetItem(L"UserDialog", question);
}

bool CPageView::OnCommand(int id, UINT code, HWND)
{
    const auto found = m_handlers.find({id, code});
    if (found == m_handlers.end()) {
        return false;
    }
    const std::function<void()> handler = found->second;
    handler();
    return true;
}

void CPageView::OnInitDialog()
{
    CApplicationViewBase::OnInitDialog();
    AddLabel(Page::Cell(Page::kHeader, 0, Page::kTitleWidth), m_title.key, kTitleId)
        .SetFont(Theme::Font(Theme::Typeface::Title));
    m_buildingHeader = true;
    BuildHeader();
    m_buildingHeader = false;
    Build();
    SetContentSize(Page::kSize);
    FitWidth();
}

LRESULT CPageView::OnMessage(const win::Message& message)
{
    // The scroll bars follow the new size of the window, and so must find the content in its width for it first.
    if (message.id == WM_SIZE) {
        FitWidth();
    }
    return CApplicationViewBase::OnMessage(message);
}

void CPageView::FitWidth()
{
    const int width = std::max<int>(Page::kSize.cx, ScrollRoom(Page::kSize).cx);
    if (width != m_width) {
        m_width = width;
        PlaceAll();
        ResizeScroll({width, Page::kSize.cy});
    }
}

void CPageView::PlaceAll()
{
    // The icons take no part in the widening: each is placed from where its field has gone.
    std::vector<PageBox> boxes;
    std::vector<std::size_t> widened;
    for (std::size_t index = 0; index < m_placements.size(); ++index) {
        if (!m_placements[index].iconOf) {
            boxes.push_back(m_placements[index].box);
            widened.push_back(index);
        }
    }
    const std::vector<win::Box> spread = Widen(boxes, m_width);
    std::vector<win::Box> placed(m_placements.size());
    for (std::size_t box = 0; box < widened.size(); ++box) {
        placed[widened[box]] = spread[box];
    }
    for (std::size_t index = 0; index < m_placements.size(); ++index) {
        if (const std::optional<std::size_t> field = m_placements[index].iconOf) {
            placed[index] = CStateIcon::Beside(placed[*field]);
        }
    }
    const POINT offset = ScrollOffset();
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const win::WindowHandle window = m_placements[index].window;
        if (const win::Box bounds = placed[index].Shifted(-offset.x, -offset.y); window.Bounds() != bounds) {
            window.Move(bounds);
        }
    }
    OnPlaced();
}

HWND CPageView::CreateItem(const ItemRow& row)
{
    const win::WindowHandle item = AddControl({row.id, row.kind, row.bounds, GetText(row.textKey).c_str()});
    if (*row.tipKey) {
        SetTip(item, row.tipKey);
    }
    return item;
}

win::WindowHandle CPageView::AddControl(const win::ControlRow& row)
{
    // Every control starts a group for the arrow keys, but an option that joins the one before it: they would
    // otherwise go on from the last option of a set to whatever follows it.
    const win::ControlKind kind = m_joiningGroup ? row.kind : row.kind.With(WS_GROUP);
    const win::WindowHandle control = CApplicationViewBase::AddControl({row.id, kind, row.bounds, row.text});
    Record(control, row.bounds, Widening::Keeps);
    return control;
}

void CPageView::Record(HWND window, const win::Box& bounds, Widening widening)
{
    m_placements.push_back({window, {bounds, m_buildingHeader ? Widening::KeepsRight : widening}});
}

CWidget& CPageView::AdoptWidget(std::unique_ptr<CWidget> widget, int id, const win::Box& bounds,
                                std::wstring_view tipKey)
{
    const POINT offset = ScrollOffset();
    widget->SetTranslator(&m_support.Texts());
    widget->Create(m_window, bounds.Shifted(-offset.x, -offset.y), id);
    widget->ModifyStyle(0, WS_GROUP);
    Record(*widget, bounds, WideningOf(*widget));
    if (!tipKey.empty()) {
        SetTip(*widget, tipKey);
    }
    return *m_widgets.emplace_back(std::move(widget));
}

win::WindowHandle CPageView::AddButton(const PageButton& button, int left)
{
    const win::Box bounds{left, Page::kButtonRow.y, ButtonWidth(button.textKey), Page::kButtonRow.height};
    if (button.onClick) {
        OnClick(button.id, button.onClick);
    }
    return CreateItem({button.id, win::kind::kButton, bounds, button.textKey, button.tipKey});
}

void CPageView::ShowPicture(int id, WORD bitmap)
{
    Item(id).Send(BM_SETIMAGE, IMAGE_ICON, m_pictures.emplace_back(LoadBitmapAsIcon(bitmap)).get());
}

int CPageView::ButtonWidth(const wchar_t* textKey) const
{
    return std::max<int>(Theme::kButtonWidth, win::MeasureText(GetText(textKey), Font()).cx + 2 * Theme::kMargin);
}
