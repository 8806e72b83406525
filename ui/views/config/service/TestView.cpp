#include "ui/views/config/service/TestView.h"

#include "platform/com/Guard.h"
#include "platform/text/Numbers.h"
#include "ui/shell/support/LocalNumbers.h"
#include "ui/views/config/service/TestTable.h"

#include <algorithm>

namespace {

enum Control {
    kIndex = 1959,
    kWriteData = 1960,
    kRead = 1962,
    kResults = 1963,
    kWrite = 1964,
    kCallIndex = 1965,
    kCallReserved = 1975,
    kCallFunction = 1978,
};

/// A field of the I&M call, and the whole numbers that fit its place in the call's header.
struct CallField {
    Param::Id parameter;
    int control;
    std::optional<std::uint16_t> (*read)(std::wstring_view text);
};

std::optional<std::uint16_t> ReadByte(std::wstring_view text)
{
    return TextToUChar(text);
}

constexpr CallField kCallFields[] = {
    {Param::kImCallFunction, kCallFunction, ReadByte},
    {Param::kImCallReserved, kCallReserved, ReadByte},
    {Param::kImCallIndex, kCallIndex, TextToUShort},
};

constexpr win::Box kLeft = Page::Column(Page::kContent, 0, 2);
constexpr win::Box kRight = Page::Column(Page::kContent, 1, 2);

constexpr win::Box Label(int line)
{
    return Page::Cell(Page::Line(kLeft, line), 0, 112);
}

constexpr win::Box Field(int line)
{
    return Page::Cell(Page::Line(kLeft, line), 116, 88);
}

constexpr win::Box Button(int line)
{
    return Page::Cell(Page::Line(kLeft, line), 216, 216);
}

constexpr int kFirstCallLine = 2;
constexpr int kLastCallLine = kFirstCallLine + std::ssize(kCallFields) - 1;
constexpr win::Box kClockBox = Page::Top(Page::Below(Page::Line(kLeft, kLastCallLine), kLeft), CClockPanel::kHeight);
constexpr win::Box kResultsLabel = Page::Top(kRight, Theme::kFieldHeight);
constexpr win::Box kResultsBox = Page::Below(kResultsLabel, kRight);

constexpr win::ControlRow kControls[] = {
    {CPageView::kNoId, win::kind::kLabel, Label(0), L"INDEX NO:"},
    {kIndex, win::kind::kEdit, Field(0), L"0"},
    {kRead, win::kind::kButton, Button(0), L"READ REQUEST TO DEVICE"},
    {CPageView::kNoId, win::kind::kLabel, Label(1), L"Write Data:"},
    {kWriteData, win::kind::kEdit, Field(1), L"0"},
    {kWrite, win::kind::kButton, Button(1), L"WRITE REQUEST TO DEVICE"},
    {kCallFunction, win::kind::kEdit, Field(kFirstCallLine), L"0"},
    {kCallReserved, win::kind::kEdit, Field(kFirstCallLine + 1), L"0"},
    {kCallIndex, win::kind::kEdit, Field(kFirstCallLine + 2), L"0"},
    {CPageView::kNoId, win::kind::kLabel, kResultsLabel, L"RSP:"},
    {kResults, win::kind::kListBox, kResultsBox},
};

std::wstring ValueText(CParameterValues& values, const TestLine& line)
{
    switch (line.reading) {
    case Reading::Number:
        return text::ToString(values.GetNumericValueU32(line.parameter));
    case Reading::Choice:
        return text::ToString(values.GetEnumValueU16(line.parameter));
    case Reading::Bits:
        return text::ToString(values.GetBitEnumValueU32(line.parameter));
    case Reading::Floating:
        return DoubleToText(values.GetNumericValueDouble(line.parameter));
    case Reading::Text:
        return values.GetStringValue(line.parameter);
    case Reading::NumberText:
        break;
    }
    return values.GetNumericValueText(line.parameter);
}

/// Nothing here waits for a request, so one that the DTM's queue does not take is for the user to repeat.
void Queue(const CDtmLink& dtm, SessionCommand command, Param::Id id)
{
    dtm.ManageEditSession(command, text::ToString(id));
}

} // namespace

void CTestView::Activate()
{
    CPageView::Activate();
    m_clock.ShowSystemTime();
    Queue(Support(), SessionCommand::Read, CClockPanel::kRecord);
}

void CTestView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    if (kind != NotificationKind::ValueSet) {
        return;
    }
    if (text == text::ToString(CClockPanel::kRecord)) {
        com::Guard([this] { m_clock.ShowDeviceTime(); });
    }
    for (const TestEntry& entry : TestTable()) {
        if (text == text::ToString(entry.listingId)) {
            List(entry);
        }
    }
}

void CTestView::Build()
{
    Place(kTitleId, Page::kHeader);
    Item(kTitleId).SetText(L"This is Test View for verifying the device model parameters");
    // The template's own texts stand as they are.
    AddControls(kControls);
    OnClick(kRead, [this] { OnReadRequest(); });
    OnClick(kWrite, [this] { OnWriteRequest(); });
    m_clock.Build(kClockBox, [this] {
        m_clock.SetDeviceTime();
        Queue(Support(), SessionCommand::Write, CClockPanel::kRecord);
    });
}

void CTestView::OnReadRequest()
{
    Item<win::ListBox>(kResults).Clear();
    if (const TestEntry* entry = ChosenEntry()) {
        Queue(Support(), SessionCommand::Read, entry->parameter);
    }
}

void CTestView::OnWriteRequest()
{
    const TestEntry* entry = ChosenEntry();
    switch (entry ? entry->writing : Writing::None) {
    case Writing::None:
        break;
    case Writing::ChoicePosition:
        // Data that is no position chooses nothing, as a position beyond the choices does: the first choice would be
        // a setting that nobody chose.
        if (const std::optional<std::uint8_t> position = TextToUChar(Item(kWriteData).Text())) {
            Support().WriteEnumSelection(entry->parameter, *position);
        }
        break;
    case Writing::EngineeringValue:
        Support().WriteEditValue(entry->parameter, Item(kWriteData));
        break;
    case Writing::ImCall:
        if (SetCall()) {
            Queue(Support(), SessionCommand::Write, entry->parameter);
        }
        break;
    }
}

bool CTestView::SetCall() const
{
    // The DTM keeps the call that went before in place of a value that it refuses, and the write would send that.
    // It also takes "8.4" as 8 and "1e1" as 10, which are no call that anybody typed: so every field is read as the
    // whole number that it must be before any of them is set.
    const auto holdsNumber = [this](const CallField& field) {
        return field.read(Item(field.control).Text()).has_value();
    };
    return std::ranges::all_of(kCallFields, holdsNumber) &&
           std::ranges::all_of(kCallFields, [this](const CallField& field) {
               return Support().SetEditValueUnchecked(field.parameter, Item(field.control));
           });
}

const TestEntry* CTestView::ChosenEntry() const
{
    const std::span<const TestEntry> table = TestTable();
    const auto found = std::ranges::find(table, GetControlUShort(Item(kIndex)), &TestEntry::index);
    return found == table.end() ? nullptr : &*found;
}

void CTestView::List(const TestEntry& entry) const
{
    for (const TestLine& line : TestLines()) {
        if (line.index == entry.index) {
            const auto value = com::GuardOr<std::wstring>(GetText(L"IDC_TESTVIEW_NOT_AVAILABLE"),
                                                          [&] { return ValueText(Support(), line); });
            Item<win::ListBox>(kResults).Add(line.label + value);
        }
    }
}
