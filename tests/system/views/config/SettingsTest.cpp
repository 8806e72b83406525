/*
 * Opens the configuration views on a simulated actuator, enters values as a user does, and
 * compares what the controls show with the records that cross the bus. In the traffic texts a bare
 * number is a record that is read, and a number with '=' is a write with its bytes in hex. Marks
 * gives one character to a field: u for a value as read, c for a changed one, ! for a refused
 * entry. OpenAndRead keeps the opening reads in firstRead, which the tests of errors compare with
 * the reads that follow. Parameterized suites repeat the rules that several views or records
 * share.
 */
#include "tests/system/views/config/ConfigViewTest.h"
#include "tests/ui/toolkit/host/FakeDtm.h"
#include "ui/shell/control/TextProvider.h"
#include "ui/views/common/settings/SettingPanels.h"
#include "ui/views/config/TorqueBoostField.h"

namespace {

using namespace rig;

// A bit of the hardware options, which OpenAndRead takes as its second argument. With it the
// lowest closing torque is 60 on an RV and 50 on a JW; without it an RV takes 45.
constexpr std::uint32_t kArctic = 0x8000;

class ActuatorViewTest : public ConfigViewTest {
protected:
    // These ids hold within this view only: 242 is the closing torque here and a control of the
    // first transmitter in AnalogViewTest, where 609 recurs as well.
    enum Control { kOpenTorque = 234, kCloseTorque = 242, kBoost = 609, kOpenTimer = 310, kCloseTimer = 311 };

    ActuatorViewTest() : ConfigViewTest({41, 301, 302}) {}
};

TEST_F(ActuatorViewTest, ShowsIdentityTorquesAndTimers)
{
    OpenAndRead();
    EXPECT_EQ(firstRead, "38 37 33 52 78 77");
    EXPECT_EQ(Shown({212, 214, 211, 213}), "Dravelton Corp.|Type 1|RV-40|K2204117");
    EXPECT_EQ(Shown({kOpenTorque, kCloseTorque, kBoost}), "70|80|Not Applicable");
    EXPECT_EQ(Shown({236, 237, 227, 238, 239, 240, 241, 232}), "80.0|95.0|3.0|6|20.0|5.0|2.0|4");
    EXPECT_EQ(Checked(kOpenTimer, kCloseTimer), Ids{kCloseTimer});
    // A timer's values are open to entry only while its box is ticked: 236 and 238 belong to the
    // opening timer, which is off, 239 and 232 to the closing timer, which is on.
    EXPECT_EQ(Enabled({kBoost, kOpenTimer, 236, 238, 239, 232}), (Ids{kOpenTimer, 239, 232}));
}

TEST_F(ActuatorViewTest, WritesAChangedTorqueAndLeavesAbsentTimersAlone)
{
    // Zeros in record 37 take the timers away, so 78 and 77 are not read and the timer controls
    // stay shut.
    actuator.Set(37, Hex("0000"));
    actuator.Set(52, Hex("3C3C03"));
    OpenAndRead();
    EXPECT_EQ(firstRead, "38 37 33 52");
    EXPECT_EQ(Enabled({kOpenTimer, kCloseTimer, 236, 232}), Ids{});

    user->Type(kOpenTorque, L"75");
    EXPECT_EQ(Marks({kOpenTorque, kCloseTorque}), "cu");
    // Apply reads the record, writes it and reads it back. Its bytes are closing torque, opening
    // torque and boost, so 3C4B03 is 60, the typed 75 and the 03 that was there before.
    EXPECT_EQ(Apply(), "52 52=3C4B03 52");
    EXPECT_EQ(user->Text(kOpenTorque), "75");
    EXPECT_EQ(Marks({kOpenTorque}), "u");
}

TEST_F(ActuatorViewTest, AnInvalidEntryHoldsApplyBackUntilItIsMendedOrRetrieved)
{
    OpenAndRead();
    // The range is 40 to 100 with both ends allowed, in whole numbers, so 45.5 and an empty field
    // are refused. MarksOfEntries leaves its last entry in the field, here the refused 39, which
    // holds Apply back for the whole view although the 90 typed next is valid.
    EXPECT_EQ(MarksOfEntries(kOpenTorque, {L"70", L"40", L"100", L"101", L"45.5", L"", L"39"}), "ucc!!!!");
    user->Type(kCloseTorque, L"90");
    EXPECT_FALSE(CanApply());
    user->Type(kOpenTorque, L"45");
    EXPECT_TRUE(CanApply());

    EXPECT_EQ(MarksOfEntries(241, {L"1.5", L"20.5"}), "c!");
    EXPECT_EQ(MarksOfEntries(232, {L"200", L"1.5"}), "c!");
    EXPECT_EQ(Retrieve(), "38 37 33 52 78 77");
    EXPECT_EQ(Shown({kOpenTorque, 241}), "70|2.0");
    EXPECT_EQ(Marks({kOpenTorque, kCloseTorque, 241, 232}), "uuuu");
    EXPECT_TRUE(CanApply());
}

TEST_F(ActuatorViewTest, EnterOnRetrieveReadsWhileTheFocusWaitsInTheView)
{
    OpenAndRead();
    user->Focus(301);
    user->Press(VK_RETURN);
    EXPECT_FALSE(CanRetrieve());
    // Retrieve is disabled while it reads, and a disabled window gets no keyboard input, so the
    // focus has to move to an enabled, visible control of the view. It must still be there when
    // the reads are done.
    const win::WindowHandle waiting = GetFocus();
    EXPECT_TRUE(IsChild(user->View(), waiting));
    EXPECT_TRUE(waiting.IsEnabled() && IsWindowVisible(waiting));
    EXPECT_EQ(TrafficUntilReady(), "38 37 33 52 78 77");
    EXPECT_EQ(GetFocus(), waiting.Hwnd());
}

TEST_F(ActuatorViewTest, AnArcticRVNeedsMoreTorqueAndOffersTheBoost)
{
    OpenAndRead(9, kArctic);
    // The last entry, 80, is the value as read, so the Apply below changes the boost alone: 504602
    // is 80, 70 and tag 2 for Off.
    EXPECT_EQ(MarksOfEntries(kCloseTorque, {L"59", L"60", L"80"}), "!cu");
    EXPECT_EQ(user->Text(kBoost), "Auto");
    user->Pick(kBoost, 0);
    EXPECT_EQ(Apply(), "52 52=504602 . . 52 . .");
    EXPECT_EQ(user->Text(kBoost), "Off");
}

TEST_F(ActuatorViewTest, AnArcticJWHasItsOwnMinimumAndNoBoost)
{
    OpenAndRead(6, kArctic);
    EXPECT_EQ(MarksOfEntries(kCloseTorque, {L"49", L"50"}), "!c");
    EXPECT_FALSE(user->IsEnabled(kBoost));
}

TEST_F(ActuatorViewTest, AfterAFailedReadTheBoostAndTheTorquesGoByTheOptionsNowRead)
{
    OpenAndRead(9, kArctic);
    EXPECT_EQ(user->Text(kBoost), "Auto");
    // The option goes away while the view is open, and the failed read makes the view read all
    // again. With the arctic minimum of 60 still in force, the entry of 45 would be marked ! and
    // not c.
    actuator.SetNumber(field::kHardwareOptions, 0);
    FailAStatusRead();
    EXPECT_EQ(TrafficUntilReady(), firstRead);
    EXPECT_EQ(user->Text(kBoost), "Not Applicable");
    EXPECT_FALSE(user->IsEnabled(kBoost));
    EXPECT_EQ(MarksOfEntries(kCloseTorque, {L"45"}), "c");
}

TEST_F(ActuatorViewTest, TheLargeModelsOfferTheBoostToo)
{
    actuator.Set(52, Hex("3C3C03"));
    // Without the arctic option it is the model that brings the boost. The record holds 3, the tag
    // of Not Applicable, which the list shows as Off; picking entry 1 writes tag 4 for Auto.
    OpenAndRead(9, 0, "RV-85");
    EXPECT_EQ(user->Text(kBoost), "Off");
    user->Pick(kBoost, 1);
    EXPECT_EQ(Apply(), "52 52=3C3C04 . . 52 . .");
}

TEST_F(ActuatorViewTest, ATimerPassesItsValuesOnOnlyWhileItIsEnabled)
{
    OpenAndRead();
    user->Click(kOpenTimer);
    user->Type(236, L"50");
    user->Type(232, L"9");
    user->Click(kCloseTimer);
    EXPECT_EQ(Enabled({236, 232}), Ids{236});
    // Record 78 now starts with 01 and carries 50.0 as the float 42480000. Record 77 starts with
    // 00 and still ends in 4: the 9 was typed while the closing timer was on, but the timer is off
    // when Apply collects the values.
    EXPECT_EQ(Apply(), ". 78 78=014248000042BE00004040000006 77 77=0041A0000040A000004000000004 . 78 77");
}

TEST_F(ActuatorViewTest, AfterADownloadReadsAllAgainAndShowsWhatTheActuatorHoldsNow)
{
    OpenAndRead();
    // These keys are the DTM's parameters, not the actuator's records of the same numbers: 77 is
    // the closing torque, 78 the opening torque and 79 the boost.
    ApplyOffline(*device, {{77, L"45"}, {78, L"60"}, {79, L"3"}});
    ASSERT_TRUE(device->Download(L"down-1"));
    frame->Calls().Await("OnDownloadFinished down-1 true");
    user->Settle();
    EXPECT_FALSE(CanApply());
    EXPECT_EQ(TrafficUntilReady(), firstRead);
    EXPECT_EQ(Shown({kOpenTorque, kCloseTorque}), "60|45");
}

TEST_F(ActuatorViewTest, ApplyWaitsForTheReadsEvenWhenAFieldIsLeft)
{
    Open(41);
    EXPECT_EQ(Traffic(4), "38 37 33 52");
    user->Type(kOpenTorque, L"75");
    EXPECT_FALSE(CanApply());
}

TEST_F(ActuatorViewTest, WhatIsStillBeingTypedIsNotWritten)
{
    OpenAndRead(9, kArctic);
    user->Type(kOpenTorque, L"75");
    user->Click(302);
    // SetText replaces the text after the click on Apply and without leaving the field. The
    // traffic then has the read of 52 but no write after it, and the mark stays c for a change
    // that is still to be applied.
    user->Item(kOpenTorque).SetText(L"45");
    EXPECT_EQ(TrafficUntilReady(), "52 . . . . .");
    EXPECT_EQ(Marks({kOpenTorque}), "c");
}

TEST_F(ActuatorViewTest, AfterAFailedWriteAllIsReadAgainAndApplyWritesWhatTheActuatorHoldsNow)
{
    OpenAndRead();
    user->Type(kOpenTorque, L"75");
    // Set anew at the local panel, behind the failed write of another record.
    actuator.Set(77, Hex("0141A0000040A000004000000009"));
    // The actuator refuses the write itself, so the typed 75 is given up and the field falls back
    // to 70. ConfigRecordsTest has the other case, a write dropped before it reaches the actuator,
    // where the entry is kept.
    bus->Answer("write 52", Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonYes");
    EXPECT_TRUE(Apply().ends_with(firstRead));
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_EQ(user->Text(kOpenTorque), "70");
    EXPECT_EQ(user->Text(232), "9");

    user->Type(239, L"30");
    // 41F00000 is the typed 30.0. The record ends in the 9 set at the local panel, so it is built
    // on what the actuator holds now and not on the values from opening the view.
    EXPECT_EQ(Apply(), ". . 77 77=0141F0000040A000004000000009 . . 77");
}

TEST_F(ActuatorViewTest, AnotherWindowsDroppedWriteOfWhatApplyHasWrittenLeavesTheFieldsAsRead)
{
    OpenAndRead();
    user->Type(kOpenTorque, L"75");
    Apply();
    // Another window asks to write the record, and takes its write back.
    HoldWorker(*device);
    // Parameter 79 is the boost, which shares record 52 with the torques. The worker is held so
    // that this write is still waiting when AbortWrites comes; dropping it must not touch the 75
    // that is already written.
    device->Session(ViewType::Online, SessionCommand::Write, L"79");
    device->Session(ViewType::Online, SessionCommand::AbortWrites);
    bus->AnswerHeld();
    user->Settle();
    EXPECT_EQ(Marks({kOpenTorque}), "u");
}

/// The torque boost's field of an RV-85 alone, on a page of its own.
class TorqueBoostFieldTest : public testing::Test {
protected:
    /// The model number and the type of an RV, and the boost with a choice more than the actuator's for every other
    /// parameter.
    struct Descriptions : FakeParameterAccess {
        // An RV of model RV-85 is what makes the field offer the boost. Detach hands the BSTR over
        // to the caller, who frees it by COM's rules.
        STDMETHODIMP GetParameterDescription(LONG viewType, ULONG id, LONG* parameterType, BSTR* text) override
        {
            if (id == Param::kModelNumber) {
                *parameterType = ToWire(DescriptionKind::String);
                *text = com::Bstr(L"<ControlData value='RV-85'/>").Detach();
                return S_OK;
            }
            if (id == Param::kActuatorId) {
                *parameterType = ToWire(DescriptionKind::Enumeration);
                *text = com::Bstr(L"<ControlData value='" + std::to_wstring(ActuatorType::kRV) + L"'/>").Detach();
                return S_OK;
            }
            return FakeParameterAccess::GetParameterDescription(viewType, id, parameterType, text);
        }
    };

    class BoostPage final : public CPageView {
    public:
        explicit BoostPage(CGlobalSupport& support) : CPageView(support, {}) {}

    private:
        void Build() override {}
    };

    TorqueBoostFieldTest()
    {
        access->kind = DescriptionKind::Enumeration;
        HoldChoice(0);
        host.Create(nullptr, {0, 0, Page::kSize.cx, Page::kSize.cy}, WS_POPUP);
        // The page has to exist as a window before the field is added, since the field's combo box
        // is a control on it.
        page.Create(host);
        field = &fields.Add<CTorqueBoostField>(kTorqueBoostRow, Page::Row(Page::kContent, 0));
    }

    /// The DTM holds the choice at this position, of four.
    void HoldChoice(int position) const
    {
        // Position 3 gives value='5', the choice Boost, for which the field's list has no entry.
        access->description = L"<ControlData value='" + std::to_wstring(kTags[position]) +
                              L"'><ChoiceCollection><Choice caption='Off' tag='2'/><Choice caption='Not Applicable' "
                              L"tag='3'/><Choice caption='Auto' tag='4'/><Choice caption='Boost' tag='5'/>"
                              L"</ChoiceCollection></ControlData>";
    }

    /// Shows the boost while the DTM holds the choice at this position, and answers the entry that the list shows.
    int ShowChoice(int position) const
    {
        HoldChoice(position);
        field->Show();
        // -1 stands for no selection and matches neither Off nor Auto, so a list that loses its
        // selection fails the test.
        return win::ComboBox(page.Item(kTorqueBoostRow.id)).Selection().value_or(-1);
    }

    static constexpr int kTags[] = {2, 3, 4, 5};
    // The order of these members matters: support is built from access and texts, page from
    // support, and fields from page. They are destroyed in reverse.
    com::Ptr<Descriptions> access = com::Make<Descriptions>();
    CTextProvider texts;
    CGlobalSupport support{access.As<IParameterAccess>(), ViewType::Online, texts, L"Test"};
    win::Dialog host;
    BoostPage page{support};
    CFieldSet fields{page, [] {}};
    CTorqueBoostField* field = nullptr;
};

TEST_F(TorqueBoostFieldTest, AChoiceThatTheListDoesNotKnowLeavesItsSelection)
{
    enum Entry { kOff, kAuto };
    // The unknown choice, position 3, follows once on Auto and once on Off and must leave the list
    // as it is; trying both rules out a fixed fallback entry. Position 1, Not Applicable, counts
    // as Off.
    EXPECT_EQ(ShowChoice(2), kAuto);
    EXPECT_EQ(ShowChoice(3), kAuto);
    EXPECT_EQ(ShowChoice(1), kOff);
    EXPECT_EQ(ShowChoice(3), kOff);
    EXPECT_EQ(ShowChoice(2), kAuto);
    EXPECT_EQ(ShowChoice(0), kOff);
}

class EsdViewTest : public ConfigViewTest {
protected:
    EsdViewTest() : ConfigViewTest({42, 338, 337}) {}
};

TEST_F(EsdViewTest, ShowsTheSignalsAndWritesTheOverridesWithTheBitsThatHaveNoBox)
{
    actuator.SetBits(field::kStatus, 0x300, 0x100);
    actuator.Set(53, Hex("00040409"));
    OpenAndRead();
    EXPECT_EQ(firstRead, "26 53");
    EXPECT_EQ(Shown({226, 227}), "Inactive|Active");
    // 00040409 has bits 0, 3, 10 and 18 set, yet three boxes are ticked, because bit 10 has no
    // box. Apply writes this record even when nothing was changed, unlike the Valve and Units
    // views.
    EXPECT_EQ(Checked(341, 354), (Ids{341, 342, 349}));
    EXPECT_EQ(Apply(), "53 53=00040409 53");

    // Clicking all fourteen boxes flips bits 0 to 8 and 14 to 18, a mask of 0007C1FF. That turns
    // 00040409 into 0003C5F6, in which bit 10 is still set.
    for (int box = 341; box <= 354; ++box) {
        user->Click(box);
    }
    EXPECT_EQ(Apply(), "53 53=0003C5F6 53");
}

TEST_F(EsdViewTest, AfterAFailedReadApplyWritesTheOverridesThatTheActuatorHoldsNow)
{
    actuator.Set(53, Hex("00040409"));
    OpenAndRead();
    // Set anew at the local panel, which the view learns only from the reads after the error.
    actuator.Set(53, Hex("00000000"));
    FailAStatusRead();
    EXPECT_FALSE(CanApply());
    EXPECT_EQ(TrafficUntilReady(), "26 53");
    EXPECT_EQ(Checked(341, 354), Ids{});
    EXPECT_EQ(Apply(), "53 53=00000000 53");
}

TEST_F(EsdViewTest, ApplyKeepsABitWithoutABoxThatAnotherMasterHasSetSinceTheRead)
{
    actuator.Set(53, Hex("00040409"));
    OpenAndRead();
    // Bit 9 is new since the read and has no box. Apply reads the record first and so keeps it;
    // writing from the value first read would clear it.
    actuator.Set(53, Hex("00040609"));
    EXPECT_EQ(Apply(), "53 53=00040609 53");
}

TEST_F(EsdViewTest, ApplyTakesFromTheBoxesOnlyWhatTheUserChanged)
{
    actuator.Set(53, Hex("00040409"));
    OpenAndRead();
    // Another master clears a bit that has a box, and sets one, since the read.
    actuator.Set(53, Hex("00000089"));
    // Box 346 is bit 4. The click is laid over what the actuator holds now, so 00000089 becomes
    // 00000099. Writing all boxes as shown would bring back bit 18 and clear bit 7.
    user->Click(346);
    EXPECT_EQ(Apply(), "53 53=00000099 53");
    // Unchanged, the overrides are written all the same, as the actuator holds them now.
    actuator.Set(53, Hex("00040098"));
    EXPECT_EQ(Apply(), "53 53=00040098 53");
}

/// A configuration view, and the actuator that has it.
struct ConfigView {
    const char* name;
    ConfigPage page;
    int typeCode = 9;
    const char* model = "RV-40";
};

/// A failure names the view, as its test does, in place of the row's bytes.
void PrintTo(const ConfigView& view, std::ostream* out)
{
    *out << view.name;
}

/// Any configuration view, by its ids alone.
class ConfigViewsTest : public ConfigViewTest, public testing::WithParamInterface<ConfigView> {
protected:
    ConfigViewsTest() : ConfigViewTest(GetParam().page) {}
};

TEST_P(ConfigViewsTest, AfterAFailedReadTheButtonsRestUntilAllIsReadAgain)
{
    // 0x0F fits both analog transmitters and leaves the arctic bit clear.
    OpenAndRead(GetParam().typeCode, 0x0F, GetParam().model);
    FailAStatusRead();
    EXPECT_FALSE(CanApply() || CanRetrieve());
    // The same reads as on activation, whatever a button would have started.
    EXPECT_EQ(TrafficUntilReady(), firstRead);
    EXPECT_TRUE(CanApply());
}

// The three ids are the view, its Retrieve button and its Apply button. The buttons follow no
// order of number: Apply is the lower id for Esd and the higher for Stroke. The names become part
// of the test names, where googletest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, ConfigViewsTest,
                         testing::Values(ConfigView{"Actuator", {41, 301, 302}}, ConfigView{"Esd", {42, 338, 337}},
                                         ConfigView{"Units", {43, 1965, 1964}}, ConfigView{"Valve", {44, 304, 303}},
                                         ConfigView{"NetworkBoard", {45, 335, 336}},
                                         ConfigView{"Analog", {47, 308, 307}},
                                         ConfigView{"Stroke", {49, 2725, 2726}, 6, " JW-03"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A record that a configuration view writes, and what becomes of it when another master writes it meanwhile.
struct RecordChange {
    const char* name;
    ConfigView view;
    Param::Id record;
    const char* read;
    int field;
    const wchar_t* entry;
    /// Another master's, after the view has read the record and before Apply; no error comes between.
    const char* meanwhile;
    const char* written;
    /// Picked in the field where there is no entry to type.
    int choice = -1;
};

// googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const RecordChange& change, std::ostream* out)
{
    *out << change.name;
}

class ConfigRecordsTest : public ConfigViewTest, public testing::WithParamInterface<RecordChange> {
protected:
    ConfigRecordsTest() : ConfigViewTest(GetParam().view.page) {}

    /// The user's change of the row's field.
    void Change() const
    {
        const RecordChange& row = GetParam();
        // A null entry marks a row whose field is a list. Such a row has to set choice, for the
        // default of -1 is no position in it.
        row.entry ? user->Type(row.field, row.entry) : user->Pick(row.field, row.choice);
    }
};

TEST_P(ConfigRecordsTest, ApplyWritesTheCellsThatTheUserLeftAsTheActuatorHoldsThemNow)
{
    const RecordChange& row = GetParam();
    actuator.Set(row.record, Hex(row.read));
    OpenAndRead(row.view.typeCode, 0x0F, row.view.model);
    Change();
    // No error comes in between, so the view learns of this only from the read that Apply makes.
    // In the Torques row the user enters 75 over 3C3C03, the actuator now holds 503C03, and 504B03
    // is written: the other master's 80 and the user's 75.
    actuator.Set(row.record, Hex(row.meanwhile));
    Apply();
    EXPECT_EQ(ToHex(actuator.Get(row.record)), row.written);
}

TEST_P(ConfigRecordsTest, AnApplyThatAnErrorDropsStaysTheUsersChangeAndIsWrittenOverWhatIsReadAfterIt)
{
    const RecordChange& row = GetParam();
    actuator.Set(row.record, Hex(row.read));
    OpenAndRead(row.view.typeCode, 0x0F, row.view.model);
    Change();
    const std::string entered = user->Text(row.field);
    user->Click(row.view.page.apply);
    const std::string read = "read " + std::to_string(row.record);
    // Cleared so that the wait below ends at the read that Apply makes before its write, and not
    // at one from opening the view.
    bus->Requests().Clear();
    user->TickUntil([&] { return bus->Requests().Count(read) > 0; });
    // The view asks for the write while another window's read is on the bus, which fails and takes the write with it.
    HoldWorker(*device);
    user->TickWithoutSettling();
    actuator.Set(row.record, Hex(row.meanwhile));
    // Counted before the held answer is let go, so that the dialog for this failure cannot be
    // missed.
    const std::size_t dialogs = frame->Dialogs().size();
    bus->AnswerHeld(Reply::ErrorCode);
    user->TickUntil([&] { return frame->Dialogs().size() > dialogs; });
    TrafficUntilReady();

    // The record is still the other master's, so nothing was written. The entry outlives the reads
    // after the error because Apply had been clicked for it; UnitsViewTest has an entry without
    // that click, which is replaced.
    EXPECT_EQ(ToHex(actuator.Get(row.record)), row.meanwhile);
    EXPECT_EQ(user->Text(row.field), entered);
    EXPECT_EQ(Marks({row.field}), "c");
    EXPECT_TRUE(CanApply());
    Apply();
    EXPECT_EQ(ToHex(actuator.Get(row.record)), row.written);
}

// In each row the user and the other master change different cells, so written shows whose byte
// went where. In Stroke the closing time comes first: 14 gives way to 1E for the typed 30, and the
// other master's 16 stays.
INSTANTIATE_TEST_SUITE_P(
    Each, ConfigRecordsTest,
    testing::Values(RecordChange{"Torques", {"Actuator", {41, 301, 302}}, 52, "3C3C03", 234, L"75", "503C03", "504B03"},
                    RecordChange{"CloseTimer",
                                 {"Actuator", {41, 301, 302}},
                                 77,
                                 "0141A0000040A000004000000004",
                                 239,
                                 L"30",
                                 "0141A0000040A000004000000007",
                                 "0141F0000040A000004000000007"},
                    RecordChange{
                        "Stroke", {"Stroke", {49, 2725, 2726}, 6, " JW-03"}, 51, "1419", 2732, L"30", "1416", "1E16"},
                    // The first transmitter's function; another master turns its polarity round.
                    RecordChange{"AnalogFunction",
                                 {"Analog", {47, 308, 307}},
                                 75,
                                 "0101010101",
                                 243,
                                 nullptr,
                                 "0101010201",
                                 "0102010201",
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

class UnitsViewTest : public ConfigViewTest {
protected:
    enum Control { kCompartment = 243, kMotor = 245, kDashboard = 489, kBack = 624 };

    UnitsViewTest() : ConfigViewTest({43, 1965, 1964}) {}
};

TEST_F(UnitsViewTest, WritesAndReadsBackOnlyWhatHasChanged)
{
    actuator.Set(46, Hex("01"));
    OpenAndRead();
    EXPECT_EQ(firstRead, "46 48");
    EXPECT_EQ(Shown({kCompartment, kMotor}), "Degree Fahrenheit|Degree Centigrade");
    EXPECT_EQ(Traffic(11), kBanner + " . . . . . . . . . " + kBanner);

    user->Pick(kCompartment, 0);
    // Back at the value as read, the field counts as unchanged, and Apply writes nothing.
    user->Pick(kCompartment, 1);
    EXPECT_EQ(Apply(), ". . . .");
    user->Pick(kMotor, 2);
    EXPECT_EQ(Marks({kCompartment, kMotor}), "uc");
    // Record 48 is a single byte and is written without the read that the torque record gets
    // first.
    EXPECT_EQ(Apply(), ". 48=02 . 48");
    EXPECT_EQ(Traffic(1), kBanner);
}

TEST_F(UnitsViewTest, LeavingDiscardsWhatWasNotApplied)
{
    OpenAndRead();
    user->Pick(kMotor, 2);
    user->Click(kBack);
    EXPECT_EQ(user->ShownViewId(), 4);
    user->Open(43);
    EXPECT_EQ(TrafficUntilReady(), "46 48");
    EXPECT_EQ(user->Choice(kMotor), 0);
    EXPECT_EQ(Apply(), ". . . .");
    user->Click(kDashboard);
    EXPECT_EQ(user->ShownViewId(), 1);
}

TEST_F(UnitsViewTest, AValueThatReplacesAnEditAfterAnErrorIsNotWritten)
{
    OpenAndRead();
    user->Pick(kMotor, 2);
    bus->Answer("read 26", Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonYes");
    // Apply was not clicked, so the reads after the error replace the edit, and the list falls
    // back from 2 to 0.
    user->TickUntil([&] { return user->Choice(kMotor) == 0; });
    EXPECT_EQ(Marks({kMotor}), "u");
    EXPECT_EQ(Apply(), ". . . .");
}

TEST_F(UnitsViewTest, AFullQueueDelaysAReadAndLeavesAWriteMarked)
{
    Open(43);
    TickWithFullQueue();
    EXPECT_EQ(TrafficUntilReady(), "46 48");

    user->Pick(kCompartment, 1);
    user->Click(1964);
    TickWithFullQueue();
    // A write that finds the queue full is not tried again by itself: there is no '46=' here, the
    // field keeps its c, and Apply has to be clicked once more. StrokeViewTest shows a record that
    // does go out on the next tick.
    EXPECT_EQ(TrafficUntilReady(), ". . .");
    EXPECT_EQ(Marks({kCompartment}), "c");
    EXPECT_EQ(Apply(), "46=01 . 46 .");
}

class ValveViewTest : public ConfigViewTest {
protected:
    enum Control { kType = 540, kManufacturer = 541 };

    ValveViewTest() : ConfigViewTest({44, 304, 303}) {}
};

TEST_F(ValveViewTest, WritesTheRecordWholeAndRefusesTheUndefinedType)
{
    OpenAndRead();
    EXPECT_EQ(Shown({kManufacturer, kType, 538, 539}), "Marrowgate|Rotary|BF-300 DN200|V-771204");
    EXPECT_EQ(Apply(), ".");

    user->Pick(kType, 0);
    EXPECT_EQ(Marks({kType}), "!");
    EXPECT_FALSE(CanApply());
    user->Pick(kType, 1);
    user->Type(kManufacturer, L"Oxhollow");
    EXPECT_EQ(Marks({kManufacturer, kType}), "cc");

    // Kept in a variable so that Apply is over before actuator.Get is called; C++ leaves the order
    // of evaluation of two arguments open.
    const std::string traffic = Apply();
    EXPECT_EQ(traffic, "35 35=" + ToHex(actuator.Get(35)) + " 35");
    EXPECT_EQ(Shown({kManufacturer, kType, 538, 539}), "Oxhollow|Linear|BF-300 DN200|V-771204");
    EXPECT_EQ(Marks({kManufacturer, kType}), "uu");
}

TEST_F(ValveViewTest, AFieldInWhichTheFocusWaitsDuringARetrieveIsNoEntryWhenItIsLeft)
{
    OpenAndRead();
    user->Focus(304);
    user->Press(VK_RETURN);
    TrafficUntilReady();
    ASSERT_EQ(GetFocus(), user->Item(kManufacturer).Hwnd());
    // The click on Apply takes the focus out of the manufacturer field. Its text came from the
    // retrieve and was not typed, so leaving it makes no change.
    EXPECT_EQ(Apply(), ".");
    EXPECT_EQ(Marks({kManufacturer}), "u");
}

class StrokeViewTest : public ConfigViewTest {
protected:
    enum Control { kOpen = 2730, kClose = 2732, kApply = 2726 };

    StrokeViewTest() : ConfigViewTest({49, 2725, kApply}) {}
};

TEST_F(StrokeViewTest, ChecksAgainstTheModelsLimitsAndWritesBothTimes)
{
    actuator.Set(51, Hex("14 19"));
    OpenAndRead(6, 0, " JW-03");
    EXPECT_EQ(Shown({kOpen, kClose}), "25|20");
    // This model takes 15 to 60, both ends included. The last entry, 25, is the value as read, so
    // the Apply that follows has nothing to write.
    EXPECT_EQ(MarksOfEntries(kOpen, {L"14", L"15", L"60", L"61", L"25"}), "!cc!u");
    EXPECT_EQ(Apply(), ". .");
    user->Type(kClose, L"30");
    EXPECT_EQ(Apply(), "51 51=1E19 51");
}

TEST_F(StrokeViewTest, AModelThatTheTableDoesNotListTakesTheTimesOwnRange)
{
    // Limits of 0 to 0 would leave nothing that could be entered, for no stroke time is 0.
    OpenAndRead(6, 0, "jw-02");
    // 7 is below the 15 that a JW-03 asks for but is taken here. As the last entry it stays in the
    // field, and Apply writes it as the second byte of 1407.
    EXPECT_EQ(MarksOfEntries(kOpen, {L"4", L"121", L"7"}), "!!c");
    EXPECT_TRUE(CanApply());
    EXPECT_EQ(Apply(), "51 51=1407 51");
}

TEST_F(StrokeViewTest, ARecordThatTheQueueRefusesIsWrittenOnTheNextTick)
{
    Open(49, 6);
    TrafficUntilReady();
    user->Type(kOpen, L"30");
    user->Click(kApply);
    EXPECT_EQ(Traffic(1), "51");
    // The read is back, but the queue is full when the view wants to write. It tries again without
    // another click: 141E is 20 to close and the typed 30 to open.
    TickWithFullQueue();
    EXPECT_EQ(TrafficUntilReady(), "51=141E 51");
}

class AnalogViewTest : public ConfigViewTest {
protected:
    enum Control { kFunction1 = 243, kScaling1 = 249, kPolarity2 = 248, kScaling2 = 250, kValue1 = 225, kValue2 = 226 };

    AnalogViewTest() : ConfigViewTest({47, 308, 307}) {}
};

TEST_F(AnalogViewTest, ShowsBothTransmittersAndFollowsTheirOutputs)
{
    OpenAndRead();
    EXPECT_EQ(firstRead, "38 3 75 76 42 43");
    EXPECT_EQ(Shown({242, kFunction1, 608, 245, kScaling1, kValue1, 652}),
              "Enabled|APT|4 to 20mA DC|High value at open/max|Unit torque|40|%");
    EXPECT_EQ(Shown({244, 247, 609, kPolarity2, kScaling2, kValue2, 653}),
              "Enabled|ATT|0 to 10V DC|High value at open/max|User setting|20|%");
    EXPECT_EQ(Enabled({kScaling1, kScaling2}), Ids{kScaling2});

    actuator.Set(42, U16(77));
    EXPECT_EQ(Traffic(5), kBanner + " . 42 43 .");
    EXPECT_EQ(user->Text(kValue1), "77");
    // Retrieve reads the settings and the values of both transmitters, but not 38 and 3, which
    // were read on opening.
    EXPECT_EQ(Retrieve(), "75 76 42 43");
}

TEST_F(AnalogViewTest, WritesEachTransmitterAsOneRecord)
{
    OpenAndRead();
    // The scaling is not enabled while the function is APT, so the function is picked first. Both
    // go out in one write: in 0102010102 the second byte is the function and the last one the
    // scaling.
    user->Pick(kFunction1, 1);
    user->Pick(kScaling1, 1);
    EXPECT_EQ(Apply(), "75 75=0102010102 . 75 .");
    user->Pick(kPolarity2, 1);
    EXPECT_EQ(Apply(), ". 76 76=0102060202 . 76");
}

TEST_F(AnalogViewTest, TheSecondTransmitterAloneIsReadOnce)
{
    actuator.Set(3, U8(1));
    OpenAndRead(9, 0x02);
    // Option 0x01 is the first transmitter and 0x02 the second. With the second alone, 75 and 42
    // are not read.
    EXPECT_EQ(firstRead, "38 3 76 43");
    EXPECT_EQ(Shown({kValue1, 652, 653}), "||");
    EXPECT_EQ(Enabled({242, kScaling1, kValue1, 244, kValue2}), (Ids{244, kValue2}));
    EXPECT_EQ(Shown({638, 639}), "Analog Output 1, not fitted|Analog Output 2");
    EXPECT_EQ(Traffic(4), kBanner + " . . .");
}

TEST_F(AnalogViewTest, AfterAFailedReadTheTransmittersAreThoseNowFitted)
{
    OpenAndRead(9, 0x01);
    actuator.SetNumber(field::kHardwareOptions, 0x02);
    FailAStatusRead();
    // The view opened for the first transmitter, but after the error it takes the options anew and
    // reads the second one's records.
    EXPECT_EQ(TrafficUntilReady(), "38 3 76 43");
    EXPECT_EQ(Shown({638, 639}), "Analog Output 1, not fitted|Analog Output 2");
    EXPECT_EQ(Enabled({242, kScaling1, kValue1, 244, kScaling2, kValue2}), (Ids{244, kScaling2, kValue2}));
}

TEST_F(AnalogViewTest, WithoutTransmittersThereIsNothingToApply)
{
    Open(47, 9, 0);
    EXPECT_EQ(Traffic(5), "38 3 . " + kBanner + " .");
    EXPECT_EQ(Enabled({307, 308, 242, 244}), Ids{});
}

} // namespace
