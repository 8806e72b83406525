#include "platform/com/Guard.h"
#include "rig/user/Input.h"
#include "tests/system/views/status/StatusViewTest.h"

#include <gmock/gmock.h>

namespace {

/// What the views write from the reads after a communication error, as their base sees to it for all of them.
class StaleReadingsTest : public StatusViewTest {
protected:
    /// The actuator is set up anew while the view reads, which fails; the user is asked, and retries. The view has
    /// had no tick since the answer.
    void ChangeBehindAFailedRead(const std::function<void()>& change = [] {})
    {
        change();
        const std::size_t dialogs = frame->Dialogs().size();
        bus->Answer("read", rig::Reply::ErrorCode);
        user->TickUntil([&] { return frame->Dialogs().size() > dialogs; });
        bus->Requests().Clear();
    }

    /// Clicks a control as a view that has forgotten to rest it would let the user.
    void ClickAsIfEnabled(int id)
    {
        EnableWindow(user->Item(id).Hwnd(), TRUE);
        user->Click(id);
    }

    /// Runs `action` with every control of the view enabled and the writing control's field shown, as a view that had
    /// forgotten to rest them would let the user; then rests again those that it enabled. A control that the view
    /// rests meanwhile is enabled again by `Allow`.
    void AsIfEnabled(int control, const std::function<void()>& action)
    {
        m_forced.emplace();
        EnumChildWindows(user->View().Hwnd(), AllowEach, reinterpret_cast<LPARAM>(this));
        ShowWindow(GetWindow(user->Item(control), GW_CHILD), SW_SHOW);
        const auto rest = [&] {
            const std::vector<HWND> forced = *std::exchange(m_forced, std::nullopt);
            for (const HWND window : forced) {
                EnableWindow(window, FALSE);
            }
        };
        try {
            action();
        } catch (...) {
            rest();
            throw;
        }
        rest();
    }

    /// Within `AsIfEnabled`, enables the control for the user; elsewhere the view's own enabling holds.
    void Allow(int id) { Allow(user->Item(id).Hwnd()); }

    static BOOL CALLBACK AllowEach(HWND window, LPARAM test)
    {
        reinterpret_cast<StaleReadingsTest*>(test)->Allow(window);
        return TRUE;
    }

    /// The writes of the next ticks, as `Traffic` words them.
    std::vector<std::string> WritesOf(int ticks)
    {
        int tick = 0;
        return WritesUntil([&] { return ++tick > ticks; });
    }

    /// The writes, since the latest tick, of the ticks until `done` holds.
    std::vector<std::string> WritesUntil(const std::function<bool()>& done)
    {
        std::vector<std::string> writes;
        const auto take = [&] {
            for (std::string write : actuator.Writes().Texts()) {
                std::ranges::replace(write, ' ', '=');
                writes.push_back(write);
            }
            actuator.Writes().Clear();
        };
        take();
        user->TickUntil([&] {
            take();
            return done();
        });
        take();
        return writes;
    }

    void TypeAndEnter(int box, const wchar_t* value)
    {
        Allow(box);
        const HWND field = GetWindow(user->Item(box), GW_CHILD);
        rig::TypeOver(field, value);
        rig::PressKey(field, VK_RETURN);
    }

private:
    void Allow(HWND window)
    {
        if (m_forced && !IsWindowEnabled(window)) {
            EnableWindow(window, TRUE);
            m_forced->push_back(window);
        }
    }

    /// While `AsIfEnabled` runs, the controls that it has enabled.
    std::optional<std::vector<HWND>> m_forced;
};

TEST_F(StaleReadingsTest, AControlLeftEnabledDuringTheReadsAfterAnErrorWritesNothingThenOrLater)
{
    const struct {
        int viewId;
        std::function<void(rig::Engineer&)> edit;
        int apply;
    } kViews[] = {
        // Units: a field that goes to the parameter set directly.
        {43, [](rig::Engineer& user) { user.Pick(245, 2); }, 1964},
        // NAMUR: masks that go through the polling cycle.
        {22, [](rig::Engineer& user) { user.Click(2807); }, 273},
    };
    for (const auto& view : kViews) {
        Open(view.viewId);
        user->TickUntil([&] { return user->IsEnabled(view.apply); });
        ChangeBehindAFailedRead();
        view.edit(*user);
        ClickAsIfEnabled(view.apply);
        // The reads after the error, and as many ticks again as the view takes to apply and read back.
        EXPECT_THAT(WritesOf(30), testing::IsEmpty()) << view.viewId;
        EXPECT_TRUE(user->IsEnabled(view.apply)) << view.viewId;
        CloseFunctions();
    }
}

class EveryWritingView;

using Writes = testing::Matcher<const std::vector<std::string>&>;

/// Among the writes, one of this record that holds these bytes at these offsets, whatever the rest of it holds.
Writes RecordHolding(int record, std::vector<std::pair<std::size_t, rig::Bytes>> fields)
{
    const std::string prefix = std::to_string(record) + '=';
    return testing::Contains(testing::Truly([prefix, fields = std::move(fields)](const std::string& write) {
        if (!write.starts_with(prefix)) {
            return false;
        }
        const rig::Bytes bytes = rig::Hex(write.substr(prefix.size()));
        return std::ranges::all_of(fields, [&](const auto& field) {
            const auto& [at, held] = field;
            return bytes.size() >= at + held.size() &&
                   std::ranges::equal(held, bytes | std::views::drop(at) | std::views::take(held.size()));
        });
    }));
}

/// A view that writes from the user's input, and how its write goes by what was read.
struct WritingView {
    using Step = std::function<void(EveryWritingView&)>;
    const char* name;
    int viewId;
    int typeCode = 9;
    std::uint32_t boards = 0x0F;
    Step setUp = [](EveryWritingView&) {};
    /// The reads after an activation or an error have come: by default, once the writing control is enabled.
    std::function<bool(EveryWritingView&)> ready;
    /// What the user does before the error.
    Step before = [](EveryWritingView&) {};
    /// What changes on the actuator behind the failed read.
    Step change;
    /// The user's change, and the control that writes it: made at once, and again after the reads.
    Step edit = [](EveryWritingView&) {};
    int control;
    /// By default, a click on the control.
    Step use;
    /// What the reads after the error write of their own, whatever the user does meanwhile.
    Writes writtenAtOnce = testing::IsEmpty();
    /// What the use writes after the reads.
    Writes written = testing::IsEmpty();

    friend void PrintTo(const WritingView& view, std::ostream* out) { *out << view.name; }
};

class EveryWritingView : public StaleReadingsTest, public testing::WithParamInterface<WritingView> {
public:
    static std::vector<WritingView> Views();
};

std::vector<WritingView> EveryWritingView::Views()
{
    using testing::Contains;
    using testing::Each;
    using testing::IsSupersetOf;
    using testing::Not;
    using testing::StartsWith;
    using testing::UnorderedElementsAre;
    enum {
        kSetpoint = 621,
        kDtmMode = 294,
        kPositionControl = 281,
        kAdSetpoint = 544,
        kAdDtmMode = 551,
        kCopyClock = 2969,
        kStrokeTarget = 884,
        kStartStroke = 579,
        kClearStroke = 570
    };
    // Where the valve record holds the serial number, and where the first relay board's record holds R1's row and
    // the monitor's conditions.
    constexpr std::size_t kValveSerial = 33;
    constexpr std::size_t kR1 = 1;
    constexpr std::size_t kRelayConditions = kR1 + 4 * 14;
    const auto click = [](std::initializer_list<int> clicked) {
        return [ids = std::vector<int>(clicked)](EveryWritingView& test) {
            for (const int id : ids) {
                test.Allow(id);
                test.user->Click(id);
            }
        };
    };
    const auto type = [](int id, const wchar_t* text) {
        return [id, text](EveryWritingView& test) {
            test.Allow(id);
            test.user->Type(id, text);
        };
    };
    const auto pick = [](int id, int choice) {
        return [id, choice](EveryWritingView& test) {
            test.Allow(id);
            test.user->Pick(id, choice);
        };
    };
    const auto set = [](int param, const char* hex) {
        return [param, hex](EveryWritingView& test) { test.actuator.Set(param, rig::Hex(hex)); };
    };
    const auto options = [](std::uint32_t boards) {
        return [boards](EveryWritingView& test) { test.actuator.SetNumber(rig::field::kHardwareOptions, boards); };
    };
    // A view that writes a record which another master changes behind the failed read: as it was read, as it was
    // changed, and as the user's change must write it then.
    const auto ofRecord = [set](WritingView view, int record, const char* read, const char* changed,
                                const char* written) {
        view.setUp = set(record, read);
        view.change = set(record, changed);
        view.written = testing::Contains(std::to_string(record) + '=' + written);
        return view;
    };
    // The setpoint is read last, and the banner once at first.
    const auto dashboardRead = [](EveryWritingView& test) {
        return test.bus->Requests().Count("read 21") > 0 && !test.user->Text(3884).ends_with("not read yet");
    };
    // A dashboard in DTM mode whose knob is turned to Local behind the failed read: an entered setpoint goes nowhere.
    const auto ofSetpoint = [click, dashboardRead](WritingView view, int dtmMode, int setpoint) {
        view.ready = dashboardRead;
        view.before = click({dtmMode});
        view.change = [](EveryWritingView& test) { test.actuator.SetKnob(rig::status::kKnobInLocal); };
        view.control = setpoint;
        view.use = [setpoint](EveryWritingView& test) { test.TypeAndEnter(setpoint, L"60"); };
        view.written = Not(Contains(StartsWith("21=")));
        return view;
    };
    // The actuator command view has read the relay word, and offers the relays.
    const auto commandsRead = [](EveryWritingView& test) {
        return test.bus->Requests().Count("read 23") > 0 && test.user->IsEnabled(382);
    };
    return {
        ofSetpoint({.name = "Dashboard", .viewId = 1}, kDtmMode, kSetpoint),
        // The reads ask for the vibration's record.
        ofSetpoint(
            {.name = "AdvancedDashboard", .viewId = 1, .typeCode = 146, .writtenAtOnce = Each(Not(StartsWith("21=")))},
            kAdDtmMode, kAdSetpoint),
        // Another master sets another bit of the word that holds the control mode; the user chooses position control.
        {.name = "DashboardControlMode",
         .viewId = 1,
         .setUp = set(9, "0000"),
         .change = set(9, "0100"),
         .control = kPositionControl,
         .written = UnorderedElementsAre("9=0104")},
        {.name = "Namur",
         .viewId = 22,
         .boards = 0x01,
         .setUp = set(12, "8600F801"),
         // Another master clears the top bit, which has no box.
         .change = set(12, "0600F801"),
         .edit = click({2807, 2809, 881, 2706, 944}),
         .control = 273,
         .written = UnorderedElementsAre("12=0600F802", "13=0000BE7F", "14=0000017F", "15=0000003B")},
        {.name = "ActuatorCommand",
         .viewId = 38,
         .setUp = set(23, "0102"),
         .ready = commandsRead,
         .change = set(23, "0100"),
         .edit = click({382, 377}),
         .control = 2260,
         .written = Contains("23=8108")},
        {.name = "ActuatorCommandInLocal",
         .viewId = 38,
         .setUp = set(23, "0102"),
         .ready = commandsRead,
         // Start the network ESD.
         .before = click({2238}),
         // The knob, which bars every command, is in the status.
         .change = [](EveryWritingView& test) { test.actuator.SetKnob(rig::status::kKnobInLocal); },
         .edit = click({382, 377}),
         .control = 2260},
        ofRecord({.name = "Esd", .viewId = 42, .control = 337}, 53, "00040409", "00000000", "00000000"),
        {.name = "Units",
         .viewId = 43,
         .change = set(48, "01"),
         .edit = pick(243, 1),
         .control = 1964,
         .written = UnorderedElementsAre("46=01")},
        {.name = "NetworkBoard",
         .viewId = 45,
         .setUp = set(9, "0000"),
         .change = set(9, "0100"),
         .edit =
             [](EveryWritingView& test) {
                 test.Allow(366);
                 test.user->Pick(366, 3);
                 test.Allow(361);
                 test.user->Click(361);
             },
         .control = 336,
         .written = IsSupersetOf({"9=0102", "2=04"})},
        {.name = "Valve",
         .viewId = 44,
         // Another master gives the valve another serial number, which the view shows and writes with the record.
         .change = [](EveryWritingView& test) { test.actuator.Patch(35, kValveSerial, rig::Ascii("V-990001", 16)); },
         .edit = type(541, L"Oxhollow"),
         .control = 303,
         .written = RecordHolding(35, {{0, rig::Ascii("Oxhollow", 8)}, {kValveSerial, rig::Ascii("V-990001", 16)}})},
        // The closing torque, then the opening torque.
        ofRecord({.name = "Actuator", .viewId = 41, .edit = type(234, L"75"), .control = 302}, 52, "3C3C03", "323C03",
                 "324B03"),
        // The first transmitter's polarity is turned round; the user gives it another function.
        ofRecord({.name = "AnalogTransmitters", .viewId = 47, .edit = pick(243, 1), .control = 307}, 75, "0101010101",
                 "0101010201", "0102010201"),
        // The actuator is made arctic, which offers the boost; the user chooses "Auto".
        {.name = "ActuatorMadeArctic",
         .viewId = 41,
         .setUp = set(52, "3C3C03"),
         .change = options(0x800F),
         .edit = pick(609, 1),
         .control = 302,
         .written = Contains("52=3C3C04")},
        // The second transmitter is fitted; the user turns its polarity round.
        {.name = "AnalogTransmitterFitted",
         .viewId = 47,
         .boards = 0x0D,
         .change = options(0x0F),
         .edit = pick(248, 1),
         .control = 307,
         .written = Contains("76=0102060202")},
        // The closing time, then the opening time.
        ofRecord({.name = "StrokeSettings", .viewId = 49, .typeCode = 6, .edit = type(2732, L"30"), .control = 2726},
                 51, "1419", "141E", "1E1E"),
        {.name = "ProfibusInformationClock",
         .viewId = 48,
         // The clock is read last.
         .ready = [](EveryWritingView& test) { return test.bus->Requests().Count("read 79") > 0; },
         .change =
             [](EveryWritingView& test) {
                 test.actuator.Set(rig::record::kClock, rig::Join({rig::U8(1), rig::U8(1), rig::U16(2000), rig::U8(0),
                                                                   rig::U8(0), rig::U8(0)}));
             },
         .control = kCopyClock,
         // Only the calls for the identification record, which the reads make.
         .writtenAtOnce = Each(StartsWith("0/255=")),
         // The clock is the computer's, whatever the actuator's was.
         .written = Contains(StartsWith(std::to_string(rig::record::kClock.index) + "="))},
        {.name = "StrokeTest",
         .viewId = 33,
         // Clear All comes back with the reads; Start only where a stroke can start.
         .ready = [](EveryWritingView& test) { return test.user->IsEnabled(kClearStroke); },
         // The actuator is set to 0 to 4095 at 3000: the target that the user types is in that scale.
         .change =
             [](EveryWritingView& test) {
                 test.actuator.SetNumber(rig::field::kScale, 2);
                 test.actuator.SetNumber(rig::field::kPosition, 3000);
             },
         .edit = type(kStrokeTarget, L"3012.5"),
         .control = kStartStroke,
         // 73.565 % of the stroke.
         .written = Contains("54=0142932172")},
        {.name = "RelayConfiguration",
         .viewId = 68,
         .boards = 0x04,
         // Another master sets R1 and a monitor condition; the user chooses another condition.
         .change =
             [](EveryWritingView& test) {
                 test.actuator.Patch(73, kR1 + 1, rig::Join({rig::U8(1), rig::F32(20)}));
                 test.actuator.Patch(73, kRelayConditions, rig::U32(0x01));
             },
         .edit = [](EveryWritingView& test) { win::ListBox(test.user->Item(652).Hwnd()).SetSelected(1, true); },
         .control = 644,
         .written =
             RecordHolding(73, {{kR1 + 1, rig::Join({rig::U8(1), rig::F32(20)})}, {kRelayConditions, rig::U32(0x03)}})},
    };
}

TEST_P(EveryWritingView, WritesAfterAnErrorOnlyWhatTheReadsAfterItCompose)
{
    const WritingView& view = GetParam();
    const auto with = [this](const WritingView::Step& step) { return [this, &step] { step(*this); }; };
    const auto ready = [this, &view] { return view.ready ? view.ready(*this) : user->IsEnabled(view.control); };
    const auto use = [this, &view] {
        if (view.use) {
            view.use(*this);
        } else {
            Allow(view.control);
            user->Click(view.control);
        }
    };
    view.setUp(*this);
    Open(view.viewId, view.typeCode, view.boards);
    user->TickUntil(ready);
    view.before(*this);
    ChangeBehindAFailedRead(with(view.change));
    // At once the user's change and its use, as if the view had left its controls enabled. They are rested again as
    // the error left them, so that where the view rests its control, its own enabling tells that the reads are done.
    AsIfEnabled(view.control, [&] {
        with(view.edit)();
        com::Guard(use);
    });
    EXPECT_THAT(WritesUntil(ready), view.writtenAtOnce);

    com::Guard(with(view.edit));
    com::Guard(use);
    EXPECT_THAT(WritesOf(8), view.written);
}

INSTANTIATE_TEST_SUITE_P(StaleReadings, EveryWritingView, testing::ValuesIn(EveryWritingView::Views()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
