#pragma once

#include "platform/com/Handles.h"
#include "platform/window/Caption.h"
#include "ui/shell/support/GlobalSupport.h"
#include "ui/shell/support/StateIcon.h"
#include "ui/shell/views/ApplicationViewBase.h"
#include "ui/views/common/page/PageLayout.h"
#include "ui/views/common/page/PageWidening.h"
#include "ui/widgets/Widget.h"

#include <functional>
#include <initializer_list>
#include <optional>

class CPanel;

/// One plain control of a page, with the keys of its text and its tip.
struct ItemRow {
    int id;
    win::ControlKind kind;
    win::Box bounds;
    const wchar_t* textKey = L"";
    const wchar_t* tipKey = L"";
};

/// One of a set of options, of which the user picks one.
struct OptionRow {
    int id;
    /// The whole option: its mark, and its words beside it.
    win::Box bounds;
    const wchar_t* textKey;
    const wchar_t* tipKey = L"";
    /// The id of a label of its own for its words, for an option that is only its mark: one that is disabled to show
    /// a state can then still be read, as a disabled option greys its words.
    std::optional<int> label;
};

/// A button of the row at the bottom of a page.
struct PageButton {
    int id;
    const wchar_t* textKey;
    const wchar_t* tipKey;
    std::function<void()> onClick;
};

/// What names a page.
struct PageTitle {
    /// Empty for a page without a title.
    const wchar_t* key = L"";
    /// What the status area says while the page is shown, if that is not the title.
    const wchar_t* statusKey = key;
};

/// A hand-made view: a title at the top, panels in the middle, and a row of buttons at the bottom. A derived class
/// fills it in `Build`, in reading order, which is also the order of the TAB key.
class CPageView : public CApplicationViewBase {
public:
    /// For a control that nobody needs to find again.
    static constexpr int kNoId = -1;
    static constexpr int kTitleId = 5000;

    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

    CGlobalSupport& Support() const { return m_support; }
    /// Asked of the DTM at each call.
    DeviceFacts Device() const { return m_support.Device(); }
    std::wstring GetText(std::wstring_view key) const { return m_support.GetText(key); }
    IUIController& Controller() const { return *GetController(); }
    bool IsObserver() const;

    template <class Control = win::WindowHandle>
    Control AddItem(const ItemRow& row)
    {
        return Control(CreateItem(row));
    }
    void AddItems(std::span<const ItemRow> rows);
    /// One set of options, which the arrow keys go through as in any dialog. Each shows the focus around its words,
    /// and a click on them picks it. `style` is added to every option, such as WS_DISABLED.
    void AddOptions(std::span<const OptionRow> options, DWORD style = 0);
    win::WindowHandle AddLabel(const win::Box& bounds, const wchar_t* textKey, int id = kNoId);
    /// The words of a control that is drawn without them, such as a bare mark. They show its focus, and a click on them
    /// is a click on it.
    win::WindowHandle AddWordsOf(HWND control, const win::Box& bounds, const wchar_t* textKey, int id = kNoId);
    CPanel& AddPanel(const win::Box& bounds, const wchar_t* titleKey, int id = kNoId);
    /// The state icon of a field of this page. It stands beside the field wherever a wide page puts that.
    CStateIcon AddStateIcon(HWND field);

    /// A gauge, lamp, plot or any other widget, which the page then owns.
    template <std::derived_from<CWidget> Widget>
    Widget& AddWidget(int id, const win::Box& bounds, std::wstring_view tipKey = {})
    {
        return static_cast<Widget&>(AdoptWidget(std::make_unique<Widget>(), id, bounds, tipKey));
    }

    /// Both fill the button row from the left. The Back button shows its arrow, and beside it the text of `textKey`,
    /// if it has one.
    void AddBackButton(int id, int viewId, const wchar_t* tipKey, const wchar_t* textKey = L"IDC_BUTTON_BACK");
    void AddNavigationButton(int id, int viewId, const wchar_t* textKey, const wchar_t* tipKey);
    /// Also fills the button row from the left, with a button that shows only a picture of the module and does
    /// nothing unless a handler is given with `OnClick`.
    void AddPictureButton(int id, WORD bitmap, const wchar_t* tipKey);
    /// Puts the buttons at the right end of the button row, in the order given.
    void AddActionButtons(std::initializer_list<PageButton> buttons);

    /// Runs `handler` when the control sends this notification, in place of any earlier one.
    void On(int id, UINT code, std::function<void()> handler);
    void OnClick(int id, std::function<void()> handler) { On(id, BN_CLICKED, std::move(handler)); }

    /// Moves a control after the page is built. The bounds are on the grid, as those given to build it.
    void Place(int id, const win::Box& bounds);
    /// On a page wider than its grid, the control takes its share of the width of what holds it, as a panel does.
    void ShareWidth(int id);

    void SetTip(HWND control, std::wstring_view tipKey) { AddToolTip(control, GetText(tipKey)); }
    void EnableItems(std::initializer_list<int> ids, bool enable) const;
    void NavigateTo(int viewId) const;

    /// Puts a question to the user. Every open user interface hears every answer, so `onAnswer` runs only for the
    /// first that comes after this question.
    void Ask(const std::wstring& question, std::function<void(bool yes)> onAnswer);

protected:
    CPageView(CGlobalSupport& support, PageTitle title) : m_support(support), m_title(title) {}

    virtual void Build() = 0;
    /// Fills the header to the right of the title.
    virtual void BuildHeader() {}
    /// Runs whenever the page has placed its controls anew, for one that lines controls up with what a widget draws.
    virtual void OnPlaced() {}

    bool OnCommand(int id, UINT code, HWND sender) override;
    /// Every plain control of the page comes through here, so that the page can place it again.
    win::WindowHandle AddControl(const win::ControlRow& row) override;
    using CApplicationViewBase::AddControl;
    LRESULT OnMessage(const win::Message& message) override;

private:
    /// A control of the page, and where the grid has it.
    struct Placement {
        HWND window;
        PageBox box;
        /// For a state icon, the placement of its field, beside which it is placed.
        std::optional<std::size_t> iconOf;
    };

    Placement* PlacementOf(int id);
    void OnInitDialog() final;
    HWND CreateItem(const ItemRow& row);
    CWidget& AdoptWidget(std::unique_ptr<CWidget> widget, int id, const win::Box& bounds, std::wstring_view tipKey);
    void Record(HWND window, const win::Box& bounds, Widening widening);
    win::WindowHandle AddButton(const PageButton& button, int left);
    int ButtonWidth(const wchar_t* textKey) const;
    void ShowPicture(int id, WORD bitmap);
    /// Spreads the page over the width of its window, or keeps it on the grid and scrolls it in a narrower one.
    void FitWidth();
    void PlaceAll();

    CGlobalSupport& m_support;
    PageTitle m_title;
    std::vector<std::unique_ptr<CWidget>> m_widgets;
    std::map<std::pair<int, UINT>, std::function<void()>> m_handlers;
    std::function<void(bool)> m_onAnswer;
    /// Those of the buttons that show a picture.
    std::vector<win::UniqueIcon> m_pictures;
    int m_buttonRowEnd = Page::kButtonRow.x;
    std::vector<Placement> m_placements;
    std::vector<std::unique_ptr<win::Caption>> m_captions;
    /// While the options of a set after its first are added, which alone do not start a group for the arrow keys.
    bool m_joiningGroup = false;
    /// While the header is built, what is added keeps to the right edge.
    bool m_buildingHeader = false;
    int m_width = Page::kSize.cx;
};
