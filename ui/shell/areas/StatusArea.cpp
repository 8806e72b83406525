/*
 * Shows the state of the DTM and its session in the panes of a status bar. A notification enters
 * through UpdateUI, which takes single attributes out of the XML, turns their words into
 * enumeration values and hands them to the same setters that a host can call directly. The setters
 * pick a Look, mostly from a table indexed by the state, and ShowLook puts its icon and text into
 * the pane. The way back is a click on the diagnosis pane, which OnReflected reports to the
 * controller. Create has to run first, since it makes the bar and the progress window inside it.
 */
#include "ui/shell/areas/StatusArea.h"

#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/toolkit/utilities/IconCache.h"
#include "ui/toolkit/utilities/XmlAccess.h"
#include "ui/widgets/Theme.h"

#include <optional>
#include <utility>

namespace {

using Look = CStatusArea::Look;

constexpr int kStatusBarId = 0xE801;
// Also the mark of a narrow pane: ShowLook compares a pane's width with this value to choose
// between tip and text.
constexpr int kIconPaneWidth = 24;
// In the order of CStatusArea::Pane, whose enumerators index it. A pane added to one must be added
// at the same place in the other.
constexpr int kPaneWidths[] = {
    120, kIconPaneWidth,       160, kIconPaneWidth, kIconPaneWidth, kIconPaneWidth, kIconPaneWidth, 140,
    100, win::StatusBar::kRest};
constexpr int kProgressInset = 2;
constexpr int kNoIcon = 0;

// Each table is in the order of its enumeration.
constexpr Look kCommunicationLooks[] = {{5, 0}, {2, 1}, {4, 41}, {3, 42}, {38, 43}, {1, 44}};
constexpr Look kSourceLooks[] = {{6, 8}, {7, 9}, {8, 10}, {9, 11}, {39, 33}, {40, 34}};
constexpr Look kDiagnosisLooks[] = {{42, 18}, {12, 13}, {13, 14}, {35, 15}, {11, 16}, {36, 17}};
constexpr Look kViewStateLooks[] = {{29, 37}, {30, 35}, {31, 39}};
constexpr Look kUserLooks[] = {{kNoIcon, 45}, {kNoIcon, 46}, {kNoIcon, 47},
                               {kNoIcon, 48}, {kNoIcon, 49}, {kNoIcon, 50}};
constexpr Look kDataSetDiffers{41, 40};
constexpr Look kDirectMode{15, 26};
constexpr Look kActivityLit{16, 7};
constexpr Look kActivityDim{44, 7};

// The cast to size_t turns a negative state into a huge index, so one comparison catches values
// off either end of the table. The result is null for those, which ShowLook takes as an empty
// pane.
template <class State>
const Look* LookOf(std::span<const Look> looks, State state)
{
    const auto index = static_cast<size_t>(state);
    return index < looks.size() ? &looks[index] : nullptr;
}

template <class State>
struct Word {
    std::wstring_view text;
    State state;
};

// Compares whole words exactly and takes the first match; an empty or unknown text gives the
// fallback.
template <class State, size_t Count>
State Meaning(const Word<State> (&words)[Count], std::wstring_view text, State otherwise)
{
    const auto found = std::ranges::find(words, text, &Word<State>::text);
    return found == std::end(words) ? otherwise : found->state;
}

} // namespace

// A word that is not in the list counts as Offline, so "online" in small letters does too.
CommunicationStatus CommunicationStateFromText(std::wstring_view state)
{
    using enum CommunicationStatus;
    constexpr Word<CommunicationStatus> kWords[] = {{L"Online", Online},
                                                    {L"GoingOnline", GoingOnline},
                                                    {L"GoingOffline", GoingOffline},
                                                    {L"CommunicationSet", CommunicationSet},
                                                    {L"Aborted", Aborted}};
    return Meaning(kWords, state, Offline);
}

// Unknown words become Default, for which SetDataSetState empties the pane.
DataSetStatus DataSetStateFromText(std::wstring_view state)
{
    using enum DataSetStatus;
    constexpr Word<DataSetStatus> kWords[] = {
        {L"validModified", ValidModified}, {L"invalidModified", InvalidModified}, {L"allDataLoaded", AllDataLoaded}};
    return Meaning(kWords, state, Default);
}

UserRole UserLevelFromText(std::wstring_view level)
{
    using enum UserRole;
    constexpr Word<UserRole> kWords[] = {{L"observer", Observer},           {L"operator", Operator},
                                         {L"maintenance", Maintenance},     {L"planningEngineer", PlanningEngineer},
                                         {L"administrator", Administrator}, {L"oemService", OemService}};
    return Meaning(kWords, level, None);
}

// The bar comes first because the progress bar is its child. That child starts hidden until
// ShowProgress, and gets its place from OnMessage when the bar is sized. Resetting the diagnosis
// keeps a newly made bar from being clickable before SetDiagnosis is called.
void CStatusArea::Create(HWND parent)
{
    StatusBar::Create(parent, kStatusBarId, kPaneWidths);
    SetFont(Theme::Font());
    m_progress = win::CreateControl(m_window, {0, win::kind::kProgressBar.Without(WS_VISIBLE), {}});
    win::ProgressBar(m_progress).SetColours(Theme::kGaugeFill, Theme::kRule);
    m_diagnosis = Diagnosis::None;
}

void CStatusArea::SetVisible(bool visible)
{
    IWindowVisibility::SetVisible(visible);
    Show(visible);
}

// True means that the kind was one for this area, even if the document held none of the attributes
// looked for. An attribute that is absent or empty leaves its pane alone.
bool CStatusArea::UpdateUI(NotificationKind kind, const std::wstring& text)
{
    if (kind != NotificationKind::DtmInfo) {
        return false;
    }
    const xml::Document info = LoadXmlFromString(text);
    if (const std::wstring state = info.ValueAt(L"//@state"); !state.empty()) {
        SetCommunicationState(CommunicationStateFromText(state));
    }
    if (m_followsDataSetState &&
        (!info.ValueAt(L"//@dataSetState").empty() || !info.ValueAt(L"//@modifiedInDevice").empty())) {
        // The state and the device's flag each come in a notification of their own, and the pane follows both: from
        // what the DTM holds now, so that the area keeps no copy of either.
        std::optional<xml::Document> whole;
        // An empty source is allowed; the pane then follows the notification alone.
        if (m_readDtmInfo) {
            // A DTM that no longer answers, or answers what is no document, leaves the pane to what the notification
            // tells.
            try {
                if (xml::Document read = LoadXmlFromString(m_readDtmInfo())) {
                    whole = std::move(read);
                }
            } catch (...) {
            }
        }
        // Suppose the notification says only dataSetState="allDataLoaded" while the whole document
        // also has modifiedInDevice="1": the whole document wins, and the pane still shows a
        // difference.
        ShowDataSetOf(whole ? *whole : info);
    }
    // The test for empty matters: SetCommunicatingText takes everything but "1" as no traffic, so
    // a notification without the flag would otherwise end the display.
    if (const std::wstring flag = info.ValueAt(L"//@isCommunicating"); !flag.empty()) {
        SetCommunicatingText(flag);
    }
    return true;
}

// A status outside the table is shown as Offline rather than as an empty pane.
void CStatusArea::SetCommunicationState(CommunicationStatus status)
{
    const Look* look = LookOf(kCommunicationLooks, status);
    ShowLook(kCommunicationPane, look ? look : LookOf(kCommunicationLooks, CommunicationStatus::Offline));
}

void CStatusArea::SetCommunicating(bool communicating)
{
    if (!communicating) {
        SetPaneTip(kActivityPane, {});
        return;
    }
    // The icon changes with every exchange, so that the pane flickers while there is traffic.
    m_activityLit = !m_activityLit;
    // Both looks carry text 7, so only the icon alternates: from the initial false, the first call
    // shows icon 16, the second 44, the third 16 again.
    ShowLook(kActivityPane, m_activityLit ? &kActivityLit : &kActivityDim);
}

void CStatusArea::SetDataSetState(DataSetStatus status)
{
    const bool same = status == DataSetStatus::Default || status == DataSetStatus::AllDataLoaded;
    ShowLook(kDataSetPane, same ? nullptr : &kDataSetDiffers);
}

// The flag outranks the state: with "1" the pane shows the difference even beside allDataLoaded.
// Without it the state decides, and if that is missing as well nothing changes.
void CStatusArea::ShowDataSetOf(const xml::Document& info)
{
    // That the device was not written says nothing of the state: a notification that tells of the flag alone, which
    // the pane reads when the DTM no longer answers, leaves the pane as the state showed it.
    if (info.ValueAt(L"//@modifiedInDevice") == L"1") {
        ShowLook(kDataSetPane, &kDataSetDiffers);
    } else if (const std::wstring state = info.ValueAt(L"//@dataSetState"); !state.empty()) {
        SetDataSetStateText(state);
    }
}

// Stops UpdateUI from touching the pane, then empties it. Nothing in this class turns the
// following on again, but direct calls of SetDataSetState still work.
void CStatusArea::DisableDataSetState()
{
    m_followsDataSetState = false;
    SetDataSetState(DataSetStatus::Default);
}

void CStatusArea::SetDataSource(DataSource source)
{
    ShowLook(kSourcePane, LookOf(kSourceLooks, source));
}

// The value is kept as well as shown, since a later click reports it. One outside the table is
// stored as None, which leaves the pane empty and not clickable.
void CStatusArea::SetDiagnosis(Diagnosis diagnosis)
{
    const Look* look = LookOf(kDiagnosisLooks, diagnosis);
    m_diagnosis = look ? diagnosis : Diagnosis::None;
    ShowLook(kDiagnosisPane, look);
}

void CStatusArea::SetDirectMode(bool direct)
{
    ShowLook(kDirectModePane, direct ? &kDirectMode : nullptr);
}

void CStatusArea::SetWorstViewState(SummaryIndicator indicator)
{
    ShowLook(kViewStatePane, LookOf(kViewStateLooks, indicator));
}

void CStatusArea::SetUserLevel(UserRole role)
{
    ShowLook(kUserPane, LookOf(kUserLooks, role));
}

LRESULT CStatusArea::OnMessage(const win::Message& message)
{
    // Windows sends WM_SETCURSOR before WM_MOUSEMOVE, so the hand set here replaces the cursor
    // chosen there. It has to be set again on each move.
    if (message.id == WM_MOUSEMOVE && IsDiagnosisClickable() && PaneBox(kDiagnosisPane).Contains(message.Point())) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
    }
    // The base class works on the message before the progress bar is moved, so that on WM_SIZE the
    // pane's box is read after the bar has dealt with its new size.
    const LRESULT result = StatusBar::OnMessage(message);
    if (message.id == WM_SIZE) {
        m_progress.Move(PaneBox(kProgressPane).Inset(kProgressInset, kProgressInset));
    }
    return result;
}

win::Reply CStatusArea::OnReflected(const win::Message& message)
{
    if (message.id != WM_NOTIFY || message.As<NMHDR>().code != NM_CLICK) {
        return {};
    }
    // For a status bar, dwItemSpec is the index of the clicked part, which can be compared with
    // Pane directly. Clicks on other panes are answered with 0 too, but raise no event.
    if (message.As<NMMOUSE>().dwItemSpec == kDiagnosisPane && IsDiagnosisClickable() && m_controller) {
        CStatusAreaEvent event(kDiagnosisPane);
        event.SetState(static_cast<int>(m_diagnosis));
        m_controller->HandleEvent(event);
    }
    return 0;
}

// The one place where a look reaches the bar. For example, {15, 26} in the direct-mode pane, 24
// wide, gives icon 15 with text 26 as the tip, while {6, 8} in the source pane, 160 wide, gives
// icon 6 with text 8 written beside it.
void CStatusArea::ShowLook(Pane pane, const Look* look)
{
    const std::wstring text = look ? NumberedText(look->text) : L"";
    SetPaneIcon(pane, look ? GetCachedIcon(look->icon) : nullptr);
    if (kPaneWidths[pane] == kIconPaneWidth) {
        SetPaneTip(pane, text);
    } else {
        SetPaneText(pane, text);
    }
}

// Without a text resource the panes still get their icons, only with empty texts.
std::wstring CStatusArea::NumberedText(unsigned number) const
{
    return m_texts ? m_texts->GetText(number) : L"";
}
