/*
 * Puts one DTM through its item calls, language settings, layouts, edit sessions and view
 * registrations, and checks what the frame and a listening view get to see. Every test starts with
 * a device whose communication is set and with a listener on it, both made by the fixture's member
 * initialisers. Effects show up in three places: the result of the call, the calls, dialogs and
 * lock counts that the frame keeps, and the notifications that a listener records. What may arrive
 * after a call has returned is awaited in a journal before the test goes on.
 */
#include "tests/system/core/CoreTest.h"

#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"

namespace {

class Items : public CoreTest {
protected:
    // Returns the DTM's own yes or no. A call that fails outright does not come back as false: its
    // HRESULT reaches ResultOf, as with showhelp below.
    bool Set(std::wstring_view name, std::wstring_view value = {}) const
    {
        return Ask(device.Dtm(), &IDTMBaseServices::SetItem, name, value);
    }

    com::Variant Get(std::wstring_view name) const { return Ask(device.Dtm(), &IDTMBaseServices::GetItem, name); }

    // The order of these two members matters: heard is initialised from device, so device must be
    // declared first.
    rig::Device& device = Start(Stage::CommunicationSet);
    rig::Journal<rig::Notification>& heard = Listen(device).Notifications();
};

TEST_F(Items, ShowDialogsAndTellEveryViewTheButton)
{
    // In these rows the second number of a notification goes with the buttons: 7 with
    // buttonsYesNo, 4 with buttonsOk. The result does not follow from them, as UserDialog and
    // ConfirmCalDialog both ask yes or no but answer false and true. A null notification means
    // that none is awaited.
    const struct {
        const wchar_t* item;
        const wchar_t* dialog;
        const char* notification;
        bool result;
    } cases[] = {
        {L"UserDialog", L"messageExclamation buttonsYesNo [Valve  DTM]", "50 7", false},
        {L"CommunicationErrorDialog", L"messageQuestion buttonsYesNo []", "70 7", false},
        {L"ConfirmDialog", L"messageExclamation buttonsOk []", "50 4", true},
        {L"ErrorDialog", L"messageExclamation buttonsOk []", "55 4", true},
        {L"ConfirmCalDialog", L"messageQuestion buttonsYesNo []", "52 7", true},
        {L"FREEMODE", L"messageInformation buttonsOk []", "53 4", true},
        {L"InformationDialog", L"messageExclamation buttonsOk [Private Dialog Information]", nullptr, false},
    };
    // The title serves one dialog. UserDialog shows it and the next row already has an empty
    // title, so UserDialog must stay the first row.
    EXPECT_TRUE(Set(L"SetTitle", L"Valve"));
    for (const auto& each : cases) {
        EXPECT_EQ(Set(each.item, L"Go on?"), each.result) << each.item;
        // The dialog is on record by the time Set returns, so the newest entry belongs to this row
        // and nothing has to be awaited.
        const rig::UserMessage shown = frame->Dialogs().back();
        EXPECT_EQ(shown.type + L' ' + shown.buttons + L" [" + shown.title + L']', each.dialog);
        EXPECT_EQ(shown.text, L"Go on?");
        if (each.notification) {
            heard.Await(each.notification);
        }
    }

    // The button is chosen beforehand because ShowDialogEx hands back the answer as its own
    // result: Retry comes back as 2.
    frame->PressInNextDialog(L"buttonRetry");
    EXPECT_EQ(Ask(device.Dtm(), &IUserInteraction::ShowDialogEx, 3, L"Title", L"Text", 3, 4), 2);
    EXPECT_EQ(frame->Dialogs().back().defaultButton, L"buttonCancel");
}

TEST_F(Items, AskAboutACommunicationErrorOnlyOnceAtATime)
{
    // The hook asks again while the first dialog is still up. That nested request must leave no
    // dialog behind, whereas Second, asked after First has closed, must show again.
    frame->During("UserDialog", [&] { Set(L"CommunicationErrorDialog", L"Nested"); });
    Set(L"CommunicationErrorDialog", L"First");
    Set(L"CommunicationErrorDialog", L"Second");
    EXPECT_THAT(frame->Dialogs(), ElementsAre(testing::Field(&rig::UserMessage::text, L"First"),
                                              testing::Field(&rig::UserMessage::text, L"Second")));
}

TEST_F(Items, PassMessagesOnAndRefuseWhatTheyDoNotKnow)
{
    // All four items are set to 7, but only FREEWINDOW passes the value on; the other three
    // notifications end in 1 whatever was set.
    for (const auto& [item, notification] : {std::pair(L"RegisterDTM", "60 1"),
                                             {L"RequestClose", "75 1"},
                                             {L"FREEWINDOW", "2222 7"},
                                             {L"RESTARTGUI", "999 1"}}) {
        EXPECT_TRUE(Set(item, L"7"));
        heard.Await(notification);
    }
    Settle(device);
    EXPECT_TRUE(Set(L"CommunicationErrorNotification"));
    frame->Calls().Await("OnErrorMessage ST1 The communication with the actuator was interrupted.");

    // An item that the DTM does not know fails with this very code. For SetActType the test asks
    // for some failure and leaves the code open.
    EXPECT_EQ(ResultOf([&] { Set(L"showhelp"); }), static_cast<HRESULT>(0x8004020C));
    EXPECT_TRUE(FAILED(ResultOf([&] { Set(L"SetActType", L"256"); })));
}

TEST_F(Items, NameThePicturesAndTheLanguage)
{
    for (const wchar_t* picture : {L"CompanyLogoPath", L"CardinetixPath", L"DeviceImagePath"}) {
        EXPECT_TRUE(std::filesystem::exists(Get(picture).ToText())) << picture;
    }
    EXPECT_EQ(Get(L"LangId").ToText(), L"1033");
    EXPECT_EQ(Get(L"Manufacturer").ToText(), L"Dravelton Corporation");
    // Reading an unknown item is no failure, unlike setting one: it gives an empty variant. In the
    // same spirit, a text without a translation comes back as its own key.
    EXPECT_EQ(Get(L"Unknown").Type(), VT_EMPTY);
    EXPECT_EQ(Ask(device.Dtm(), &IDTMBaseServices::TranslateText, L"No such key"), L"No such key");
}

TEST_F(Items, TheLanguageChangesOnlyToOneThatTheFileHas)
{
    // Clears what the set-up left in the journal, so that the empty list below speaks for these
    // two calls alone. 1033 is the language already in use, and choosing it again succeeds without
    // a word to the frame.
    frame->Calls().Clear();
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::SetLanguage, 1033));
    EXPECT_TRUE(Set(L"SetLanguage", L"1033"));
    EXPECT_THAT(frame->Calls().Texts(), IsEmpty());

    // The refusal must leave the old language working, which the English category text shows.
    EXPECT_FALSE(Ask(device.Dtm(), &IDtm::SetLanguage, 1041));
    EXPECT_EQ(Get(L"DeviceCategory").ToText(), L"Valve Actuator");
}

TEST_F(Items, LayoutsMapTheViewTypeAndParametersDoNot)
{
    const auto layout = [&](long viewType) {
        return Ask(device.Dtm(), &IParameterAccess::GetLayoutDescription, rig::kOnlineControlProgId, viewType);
    };
    EXPECT_EQ(xml::Document::Parse(layout(2)).Root().Name(), L"UILayoutDescription");
    // View types 0, 4 and 12 get the very layout of type 2.
    for (const long online : {0, 4, 12}) {
        EXPECT_EQ(layout(online), layout(2));
    }
    // A parameter description does no such mapping: the default view fails instead of being taken
    // for the online one.
    EXPECT_EQ(ResultOf([&] { device.Describe(ViewType::Default, 10); }), E_FAIL);
    EXPECT_EQ(xml::Document::Parse(Ask(device.Dtm(), &IObserveUIAccess::GetObserveUIParams)).Root().Name(),
              L"ObserveUIParams");
}

TEST_F(Items, TheWorkerGoesOnAfterRequestsThatThrow)
{
    // The document lacks its closing bracket, and below the method name is unknown. StartMethod
    // still answers true, so that answer says nothing about whether the method exists.
    device.Session(ViewType::Offline, SessionCommand::RegisterDocumentation, L"<UserDocumentation");
    device.Session(ViewType::Offline, SessionCommand::Print, L"two");
    EXPECT_TRUE(Ask(device.Dtm(), &IMethodInteraction::StartMethod, L"View", L"No such method"));
    // An ordinary read is the proof that the worker survived: its notification for parameter 10
    // must still arrive.
    Read(device, L"10");
    heard.Await("100 10");
    Settle(device);
}

// The frame keeps the view open through the release. It hears all that the DTM told it up to the end, in order: the
// release of the communication, which may still be on its way when the release comes, and the lock that the release
// gives back.
TEST_F(Items, AViewThatTheFrameKeepsOpenThroughTheReleaseHearsAllThatItWasTold)
{
    const auto view = com::Make<rig::Listener>();
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::RegisterActiveXControl, L"View", L"ui-1", view->Unknown(), true));
    // The lock notice has to be in before the communication is released, or the order of the list
    // below would not be certain.
    view->Notifications().Await("1 <DTMInfo isDataSetLocked='1'");
    device.ReleaseCommunication();
    EXPECT_TRUE(Ask(device.Dtm(), &IDtm::PrepareToRelease));

    EXPECT_EQ(frame->Calls().Count("CloseActiveXControlRequest ui-1"), 1u);
    // The list is read without waiting, so everything up to the return of the lock must be
    // delivered when PrepareToRelease returns.
    EXPECT_THAT(view->Notifications().Texts(),
                ElementsAre("1 <DTMInfo isDataSetLocked='1' />", "888 1", "1 <DTMInfo state='Configured' />", "999 2",
                            "999 2", "1 <DTMInfo isDataSetLocked='0' />"));
}

TEST_F(Items, AnOpenViewHoldsTheDataSetLock)
{
    const auto view = com::Make<rig::Listener>();
    // The last argument asks for the data set lock along with the registration, hence the count of
    // 1.
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::RegisterActiveXControl, L"View", L"ui-1", view->Unknown(), true));
    EXPECT_EQ(device.Node().locks, 1);

    // CloseRequest merely passes the wish on to the frame. The lock goes back when the view is
    // unregistered, and its id matches whatever its case: ui-1 leaves as UI-1.
    Ask(device.Dtm(), &IDTMBaseServices::CloseRequest, L"ui-1");
    frame->Calls().Await("CloseActiveXControlRequest ui-1");
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnregisterActiveXControl, L"UI-1", true));
    EXPECT_EQ(device.Node().locks, 0);
}

// A view asks to unlock while the DTM lends the lock to anyone, which need not be the view itself: only the lock that
// was lent to the view goes back. The views hear of the loans from notices alone; the state document keeps its eight
// attributes.
TEST_F(Items, AViewGivesBackOnlyTheLockLentToIt)
{
    const auto holder = com::Make<rig::Listener>();
    const auto other = com::Make<rig::Listener>();
    const auto toldOfLoans = [&] {
        std::vector<std::string> told = heard.Texts("1");
        std::erase_if(told, [](const std::string& text) { return text.find("isDataSetLocked") == std::string::npos; });
        return told;
    };
    EXPECT_TRUE(
        Ask(device.Dtm(), &IDTMBaseServices::RegisterActiveXControl, L"View", L"ui-1", holder->Unknown(), true));
    EXPECT_TRUE(
        Ask(device.Dtm(), &IDTMBaseServices::RegisterActiveXControl, L"Other", L"ui-2", other->Unknown(), false));
    heard.Await("1 <DTMInfo isDataSetLocked='1'");
    std::vector<std::wstring> attributes;
    for (const xml::Node& attribute :
         xml::Document::Parse(Ask(device.Dtm(), &IDTMBaseServices::GetDTMInfo)).Root().Attributes()) {
        attributes.push_back(attribute.Name());
    }
    EXPECT_THAT(attributes, ElementsAre(L"state", L"dataSetState", L"tag", L"deviceDescription", L"name", L"userLevel",
                                        L"isPrivateDialogEnabled", L"modifiedInDevice"));

    // ui-2 is registered without the lock and ui-9 is not registered at all. Both calls answer
    // true for them, so the count of 1 is what shows that the holder's lock stayed.
    for (const wchar_t* invokeId : {L"ui-2", L"ui-9"}) {
        EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnregisterActiveXControl, invokeId, true));
        EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnlockDataSet));
        EXPECT_EQ(device.Node().locks, 1) << text::ToUtf8(invokeId);
    }
    EXPECT_TRUE(Ask(device.Dtm(), &IDTMBaseServices::UnregisterActiveXControl, L"UI-1", true));
    heard.Await("1 <DTMInfo isDataSetLocked='0'");
    // Exactly two notices: the unlocks in between that changed nothing were not announced either.
    EXPECT_THAT(toldOfLoans(), ElementsAre("1 <DTMInfo isDataSetLocked='1' />", "1 <DTMInfo isDataSetLocked='0' />"));
    EXPECT_EQ(device.Node().locks, 0);
}

} // namespace
