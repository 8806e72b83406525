/*
 * Builds menus of views, tabs and controls and compares what becomes of them: the layout XML for
 * the user interface and the printed documentation. Controls go into the view opened last, so each
 * AddView or AddTabPage needs its EndView, and each AddTabContainer its EndTabContainer. What
 * appears depends on the rights of the user and on the values of the chosen set. The documentation
 * tests walk the same menu, with the fixture itself acting as the communication, so that they can
 * count the reads made before printing.
 */
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/documentation/DocumentationService.h"
#include "dtm/DeviceModel/ui/BrandingManager.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/DeviceModel/ui/UIService.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/functions/FunctionManagerImpl.h"
#include "platform/com/Apartment.h"
#include "platform/text/Strings.h"
#include "tests/dtm/DeviceModel/services/ServicesTest.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/ImagesForTests.h"
#include "tests/support/ScratchFolder.h"
#include "tests/dtm/support/ImagesForTests.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

class LayoutsTest : public ServicesTest {
protected:
    std::string Navigation()
    {
        return Outline(menu->GetLayoutDescription(user, L"ui", kOfflineMemory), L"//NavigationArea/*");
    }

    std::string View(MenuViewId id, std::wstring_view below = L"")
    {
        // The view with the id 0 is the one that an empty layout contains, so leaving it out makes
        // an unknown or forbidden view come back as an empty text.
        return Outline(menu->GetViewLayout(user, L"ui", kOfflineMemory, id),
                       L"//ApplicationArea/*[@viewId!='0']" + std::wstring(below));
    }

    /// The controls of a new view with what the function adds to it.
    std::string Controls(const std::function<void()>& add)
    {
        // A fresh id for each call keeps the controls of earlier views out of the result.
        menu->AddView({.viewId = ++m_lastView});
        menu->AddRights(MenuRights::kAll);
        add();
        menu->EndView();
        return View(m_lastView, L"/*");
    }

private:
    MenuViewId m_lastView = 100;
};

TEST_F(LayoutsTest, WithoutAMenuEveryLayoutIsEmpty)
{
    // A layout without content still has its frame: both areas and one view with the id 0. An
    // unknown set, in contrast, throws.
    const std::string empty = "UILayoutDescription (NavigationArea, ApplicationArea enableIconTooltip=1 "
                              "(GenericView viewId=0 layoutManager=SingleColumnLayout))";
    EXPECT_EQ(Outline(menu->GetLayoutDescription(user, L"other", kOnlineMemory)), empty);
    EXPECT_EQ(Outline(menu->GetViewLayout(user, L"ui", kOnlineMemory, 5)), empty);
    EXPECT_THROW(menu->GetLayoutDescription(user, L"ui", 3), std::exception);
}

TEST_F(LayoutsTest, TheNavigationShowsWhatTheUserMaySeeAndTheStateOfItsValues)
{
    menu->AddView({.viewId = 10, .nameKey = L"Top", .label = L"{top}"});
    menu->AddParameterControl(1);
    menu->AddParameterControl(2);
    // This view gives no id and is numbered by the menu, here 1000001. Its right hides it from the
    // navigation and from View until the user has oemService.
    menu->AddView({.label = L"service"});
    menu->AddRights(MenuRights::kOemService);
    menu->EndView();
    menu->AddView({.viewId = 11, .visible = false});
    menu->EndView();
    // Neither the invisible view nor one with the id 0 gets an entry, not even once the service
    // view is shown.
    menu->AddView({.viewId = 0, .label = L"leads nowhere"});
    menu->EndView();
    menu->EndView();

    const std::string top = "Entry label=##top assignedApplicationViewId=10 tag=RootItem ";
    EXPECT_EQ(Navigation(), top + "dataStatus=0 semanticError=");
    EXPECT_EQ(View(1'000'001), "");
    EXPECT_EQ(menu->FindAccessibleView(MenuRights::kObserver, L"ui", L"Top"), menu->FindView(10));
    EXPECT_EQ(menu->FindAccessibleView(MenuRights::kObserver, L"ui", L"MenuItem1000001"), nullptr);

    user.oemService = true;
    // An edit of parameter 2 moves the status of the view that contains it from 0 to 3. The
    // refused 101 further down leaves it there, while a loaded 101 beside an edit gives 7.
    menu->SetEngineeringValue(kOfflineMemory, 2, L"5");
    EXPECT_EQ(Navigation(), top +
                                "dataStatus=3 semanticError= "
                                "(Entry label=service assignedApplicationViewId=1000001 dataStatus=0 semanticError=)");
    // A refused value never enters the set; one that a project brought along is shown with its reason.
    const std::wstring reason = menu->SetEngineeringValue(kOfflineMemory, 1, L"101");
    EXPECT_TRUE(Navigation().starts_with(top + "dataStatus=3 semanticError= "));
    // The load takes the edit away, and the set shows what it brought along beside a new one.
    LoadOffline(1, 101);
    menu->SetEngineeringValue(kOfflineMemory, 2, L"5");
    EXPECT_TRUE(Navigation().starts_with(top + "dataStatus=7 semanticError=" + text::ToUtf8(reason)));

    // Acts on the online set, so the layout is asked for online here; Navigation reads the offline
    // one.
    memory.ForgetDeviceValue(2);
    EXPECT_TRUE(text::Contains(menu->GetLayoutDescription(user, L"ui", kOnlineMemory), L"dataStatus=\"5\""));
}

TEST_F(LayoutsTest, EachParameterGetsTheControlOfItsTypeAndStyle)
{
    const auto control = [&](ParameterId id, ControlOptions options = {}) {
        return Controls([&] { menu->AddParameterControl(id, options); });
    };
    // A helpContextId of 0 is written because it was given; left out, the attribute is missing.
    // The width of 9 does not show here, whereas the text control below, with autoSize, writes
    // even a width of 0.
    EXPECT_EQ(control(1, {.helpContextId = 0, .controlWidth = 9, .datasetIcon = true}),
              "FdtNumericControl tag=1 helpContextID=0 showInstanceDatasetIcon=1");
    // A refreshing value that is also read-only gets the analog display instead of the numeric
    // control.
    ImagesOf(offline).GetParameterToChange(1).SetRefreshing(true);
    EXPECT_EQ(control(1, {.readOnly = true}), "FdtAnalogDisplayControl tag=1 enabled=0 showInstanceDatasetIcon=0");

    EXPECT_EQ(control(2), "FdtCustomComboBoxControl tag=2 showInstanceDatasetIcon=0");
    EXPECT_EQ(control(2, {.readOnly = true}), "FdtEnumTextControl tag=2 enabled=0 showInstanceDatasetIcon=0");
    // The cast to a reference throws if parameter 2 is no enumeration. Only the style is given, so
    // the other attributes show their defaults; 4294967295 is the largest unsigned 32-bit number.
    dynamic_cast<CEnumParameter&>(ImagesOf(offline).GetParameterToChange(2))
        .SetPresentation({EnumDisplayStyle::OptionButtons});
    EXPECT_EQ(control(2),
              "FdtOptionControl tag=2 showInstanceDatasetIcon=0 enabled=1 horizontal=0 itemsEachLine=4294967295 "
              "(ChoiceCollection (Choice caption=##slow tag=5, Choice caption=##fast tag=9))");

    // Ends both expected texts, closing the list and the control. The mask 4 keeps wet alone.
    // Unlike a description, a layout leaves out the tooltip of a bit that has none.
    const std::string wet = "BitEnumerator label=##wet value=4 status=ok))";
    EXPECT_EQ(control(3), "FdtBitEnumeratedControl tag=3 showInstanceDatasetIcon=0 (BitEnumeratorList "
                          "(BitEnumerator label=##hot value=1 tooltip=##help status=ok, " +
                              wet);
    EXPECT_EQ(Controls([&] { menu->AddParameterControlEx(3, 4); }),
              "FdtBitControl tag=3 showInstanceDatasetIcon=0 bitMask=4 (BitEnumeratorList (" + wet);

    EXPECT_EQ(
        control(4, {.autoSize = true, .controlWidth = 0}),
        "FdtTextControl tag=4 showInstanceDatasetIcon=0 autoSize=1 stringLength=6 (OverwriteSize controlWidth=0)");
    ImagesOf(offline).GetParameterToChange(4).SetVisible(false);
    EXPECT_EQ(control(4), "");
    EXPECT_EQ(control(999), "");

    EXPECT_EQ(
        Controls([&] {
            // Six calls give four controls: a bar for parameter 2, an enumeration, is left out,
            // and so is the parameter added without an element.
            menu->AddMethodControl(L"Calibrate");
            menu->AddStaticTextControl(L"{note}");
            menu->AddImageControl(L"a.bmp");
            menu->AddFloatBarControl(1, false);
            menu->AddFloatBarControl(2, false);
            menu->AddParameterControlWithoutElement(1);
        }),
        "FdtButtonControl tag=Calibrate actionId=90, FdtStaticTextControl staticText=##note, "
        "FdtImageControl tag= imagePath=a.bmp, FdtFloatBarControl tag=1 horizontalBar=0 showInstanceDatasetIcon=0");
    EXPECT_EQ(Controls([&] { menu->AddMethodControl(L"Unknown"); }), "");
}

TEST_F(LayoutsTest, BreaksPlaceTheControlsInTwoColumns)
{
    // The first column break turns the layout manager from SingleColumnLayout into
    // DoubleColumnLayout. The plain label is looked up here, though the navigation translates only
    // the one in braces.
    menu->AddView({.viewId = 7, .label = L"two", .helpContextId = 3});
    menu->AddCaptionControl(L"a");
    menu->AddColumnBreak();
    menu->AddCaptionControl(L"b");
    menu->AddRowBreak();
    // A hidden control does not use up the row break before it: c still starts the new row.
    menu->AddCaptionControl(L"hidden", false);
    menu->AddCaptionControl(L"c");
    menu->AddRowBreak();
    // The dialog gets no Location but does use up the row break, so d follows with newRow=0.
    menu->AddCustomDialogControl(12);
    menu->AddCaptionControl(L"d");
    menu->SetVerticalDivider(false);
    menu->EndView();
    EXPECT_EQ(View(7),
              "GenericView viewId=7 label=##two layoutManager=DoubleColumnLayout verticalDivider=0 helpContextId=3 ("
              "FdtCaptionControl label=a (Location newRow=1 column=0), "
              "FdtCaptionControl label=b (Location newRow=0 column=1), "
              "FdtCaptionControl label=c (Location newRow=1 column=0), FdtCustomDialogControl tag=12, "
              "FdtCaptionControl label=d (Location newRow=0 column=0))");
}

TEST_F(LayoutsTest, TabsShowTheirVisiblePagesAndAnEmptyPageTheDevice)
{
    const CBrandingManager branding(
        xml::Document::Parse(L"<DTMBrandingData><SupportedDeviceTypes><DeviceType name='RV'><LargeDevicePicture "
                             L"path='C:\\rv.bmp'/></DeviceType>"
                             L"<DeviceType name=\"J'W\"><LargeDevicePicture "
                             L"path='jw.bmp'/></DeviceType></SupportedDeviceTypes></DTMBrandingData>"));
    // The apostrophe in the type's name must not upset the search. A relative picture path is
    // completed with the folder of the module; an absolute one, as for RV, stays as it is.
    EXPECT_EQ(branding.GetLargeDevicePicturePath(L"J'W"), GetModuleDirectory(nullptr) + L"jw.bmp");
    EXPECT_EQ(branding.GetLargeDevicePicturePath(L"other"), L"");
    menu->SetBrandingManager(&branding);

    // No container is open, so the page is dropped and cannot be found.
    menu->AddTabPage({.viewId = 19});
    EXPECT_EQ(menu->FindView(19), nullptr);
    menu->AddTabContainer({.viewId = 20});
    // A control placed directly in the container does not show. Page 22 is invisible, and page 21
    // has no controls and therefore shows the device picture.
    menu->AddParameterControl(1);
    for (const MenuViewId page : {21, 22}) {
        menu->AddTabPage({.viewId = page, .label = L"page", .visible = page == 21});
        menu->EndView();
    }
    menu->EndTabContainer();
    EXPECT_EQ(View(20),
              "TabbedContainer viewId=20 (GenericView viewId=21 label=##page layoutManager=SingleColumnLayout "
              "(FdtImageControl tag= imagePath=C:\\rv.bmp))");
    EXPECT_EQ(View(21), "");
}

TEST_F(LayoutsTest, ALayoutFileServesEachProgIdOrNothingAtAll)
{
    FakeNotification dtm(calls);
    const ScratchFolder folder;
    const UIServiceEnvironment environment = Environment(nullptr);
    CUIService service(environment,
                       folder.Write(L"layouts.xml", "<Layouts><UILayoutDescription label='{all}'/>"
                                                    "<UILayoutDescription progId='A'/></Layouts>"),
                       &dtm);
    EXPECT_EQ(Outline(service.GetLayoutDescription(user, L"A", kOnlineMemory)), "UILayoutDescription progId=A");
    // The quotes belong to the name. It equals no progId, so the entry without one answers, as it
    // does for other unknown names.
    EXPECT_EQ(Outline(service.GetLayoutDescription(user, L"x' or '1", kOnlineMemory)),
              "UILayoutDescription label=##all");

    CUIService broken(environment, folder.Path(L"missing.xml"), &dtm);
    EXPECT_EQ(calls.Get(L"SignalError"),
              Calls{L"SignalError(Error Loading UI Description! DTM's User Interfaces won't work!)"});
    // Starts with another type, so that Structured afterwards proves that the service wrote it
    // even without a layout file.
    ParameterType type = ParameterType::Numeric;
    EXPECT_EQ(broken.GetParameterDescription(kOnlineMemory, 1, &type), L"<ControlData />");
    EXPECT_EQ(type, ParameterType::Structured);
    EXPECT_EQ(broken.GetViewData(user, L"A", kOnlineMemory, 0), L"<ViewData />");
    EXPECT_EQ(broken.GetLayoutDescription(user, L"A", kOnlineMemory), L"<UILayoutDescription />");
}

// Prints function 1 in various states of the host. Private inheritance lets the fixture hand
// itself to the service as its communication and record each read, while a write or a raw request
// fails the test.
class DocumentationTest : public ServicesTest, private ICommunication {
protected:
    DocumentationTest()
    {
        host.deviceType = &m_type;
        host.functions = &m_functions;
        // The functions are added once the manager is initialized, and the host points to it from
        // the start. Function 1 opens the interface ui, whose menu is the one documented.
        m_functions.Initialize(host.status, host.notification, host.ui, nullptr);
        m_functions.AddActiveXApplicationFunction(1, L"Views", L"ui", FunctionAvailability::Always, true);
        m_functions.AddApplicationFunction(2, L"Other", FunctionAvailability::Always, false);
        service.SetUIService(&*menu);
    }

    /// Lists as "name[...]" and variables as "display".
    static std::wstring Sketch(const xml::Node& list)
    {
        std::wstring content;
        for (const xml::Node& child : list.Elements()) {
            // A child named like its parent is a nested list and is sketched in turn; other
            // children contribute their display text. A list without content comes out as "name[
            // ]".
            content += L" " + (child.Name() == list.Name() ? Sketch(child) : child.Attribute(L"fdt:display"));
        }
        return list.Attribute(L"fdt:name") + L"[" + content + L" ]";
    }

    std::wstring Printed(bool upload = false) const
    {
        return Sketch(xml::Document::Parse(service.GetDocumentation(1, upload)).Select(L"/FDT/DocumentVariables"));
    }

    /// A user interface of one view, "top", that shows the number (1), documented by the view type.
    void DocumentOneView(ViewType type)
    {
        menu->AddView({.viewId = 10, .label = L"top"});
        menu->AddParameterControl(1);
        menu->EndView();
        service.RegisterUserInterfaceDocumentation(1, ToWire(type), L"Views", L"");
    }

    FakeHost host;
    CDocumentationService service{services, offlineOwner, onlineOwner, host, *this};
    // The id whose read fails; no test reads 0, so by default none does.
    ParameterId unreadable = 0;

private:
    void ReadParameter(ParameterId id) override
    {
        // Recorded before the exception, so a failed read is counted too.
        calls.Record(L"Read", {std::to_wstring(id)});
        if (id == unreadable) {
            throw std::runtime_error("no answer");
        }
    }
    void WriteParameter(ParameterId, bool) override { ADD_FAILURE(); }
    void HandleCommunicationRequest(const CommunicationRequest&) override { ADD_FAILURE(); }
    ICommunicationOptimizer* GetOptimizer() const override { return nullptr; }
    void SetOptimizer(std::unique_ptr<ICommunicationOptimizer>) override {}
    std::wstring NameParameter(ParameterId id) const override { return std::to_wstring(id); }
    std::vector<ParameterId> CarriedBy(ParameterId, CommandDirection, const IVirtualMemory&) const override
    {
        return {};
    }
    void HoldConnection() override {}
    bool ReleaseConnection() override { return true; }

    CDeviceType m_type{L"<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                       L"<fdt:VersionInformation name='RV' version='1.2'/></fdt:DtmDeviceType>",
                       nullptr};
    CFunctionManagerImpl m_functions;
};

TEST_F(DocumentationTest, SectionsListTheOfflineValuesInWords)
{
    EXPECT_EQ(service.GetDocumentation(1, false), L"");
    EXPECT_TRUE(service.RegisterFunctionDocumentation(1, L"", L""));
    // A second registration is refused and its name "again" is not taken over.
    EXPECT_FALSE(service.RegisterFunctionDocumentation(1, L"again", L""));
    // The unknown 999 leaves no gap in the printed list.
    for (const ParameterId id : {1, 2, 999, 3}) {
        service.AddSectionParameter(id, 1, kDefaultSection);
    }
    // The root list is named after the device type, not after the instance ("FV-101").
    EXPECT_EQ(Printed(), L"RV[ 7 ##fast ##hot | ##wet ]");
    const std::wstring document = service.GetDocumentation(1, false);
    EXPECT_EQ(xml::Document::Parse(document).Root().Attribute(L"title"), L"RV 1.2");
    EXPECT_EQ(Outline(document, L"//fdt:Range//fdt:NumberData"), "fdt:NumberData number=0, fdt:NumberData number=100");

    // With a second section the default one becomes a list of its own, named General, below the
    // device type. Once it is removed, Names is the only list and becomes the root itself.
    EXPECT_TRUE(service.AddDocumentationSection(5, L"Names", 1));
    service.AddSectionParameter(4, 1, 5);
    service.RemoveSectionParameter(3, 1, kDefaultSection);
    EXPECT_EQ(Printed(), L"RV[ General[ 7 ##fast ] Names[ ab ] ]");
    EXPECT_TRUE(service.RemoveDocumentationSection(kDefaultSection, 1));
    EXPECT_EQ(Printed(), L"Names[ ab ]");
}

TEST_F(DocumentationTest, AUserInterfacesOwnTextIsHandedOutAsItIs)
{
    // Characters beyond ASCII leave as numeric references: U+00B0 is 176 and U+1F321 is 127777.
    // The latter takes two units of a 16-bit wchar_t, which have to be joined into one number.
    EXPECT_TRUE(service.RegisterUserDocumentation(1, L"<a>20 \u00B0C \U0001F321</a>"));
    EXPECT_FALSE(service.RegisterUserDocumentation(1, L"<b/>"));
    EXPECT_EQ(service.GetDocumentationForFunctionCall(host.functions->GetFunctionCall(1, false), false),
              L"<a>20 &#176;C &#127777;</a>");
    EXPECT_EQ(service.GetDocumentationForFunctionCall(L"<FDT/>", false), L"");

    host.functions->UpdateFunctionStatus(OperationPhase::NotSupported);
    service.RequestPrint(1);
    // Only function 1 reaches the host; the request for function 2 ends as one entry in the log.
    service.RequestPrint(2);
    EXPECT_EQ(host.calls.Get(L"SignalPrint"), Calls{L"SignalPrint(1, 1)"});
    EXPECT_EQ(services.log.Get(L"Error(Error requesting printing.").size(), 1u);
}

TEST_F(DocumentationTest, ViewsAreReadBeforePrintingUntilAReadFails)
{
    menu->AddView({.viewId = 10, .label = L"top"});
    menu->AddParameterControl(1);
    menu->AddMethodControl(L"Calibrate");
    menu->AddTabContainer({.viewId = 11, .label = L"tabs"});
    for (const ParameterId id : {2, 4}) {
        menu->AddTabPage({.label = L"page"});
        menu->AddParameterControl(id);
        menu->EndView();
    }
    menu->EndTabContainer();
    menu->EndView();
    service.RegisterUserInterfaceDocumentation(1, ToWire(ViewType::Default), L"Views", L"");

    // Nested lists come before the values of their view, so tabs precedes the 7 although parameter
    // 1 was added first. The method leaves nothing in print.
    const std::wstring printout = L"RV[ top[ tabs[ ##page[ ##fast ] ##page[ ab ] ] 7 ] ]";
    // Asks for an upload while the host is not online: no read is tried, and the progress still
    // runs to 100.
    EXPECT_EQ(Printed(true), printout);
    EXPECT_EQ(calls.Get(L"Read"), Calls{}) << "without communication";
    EXPECT_TRUE(host.calls.Get(L"SignalProgress").back().ends_with(L"100, 0)"));

    host.status.state = DTMState::Online;
    // The read of 2 fails and ends the reading, so 4 is not asked for. The user gets one error,
    // and the document is printed in full from the values at hand.
    unreadable = 2;
    EXPECT_EQ(Printed(true), printout);
    EXPECT_EQ(calls.Get(L"Read"), (Calls{L"Read(1)", L"Read(2)"}));
    EXPECT_EQ(host.calls.Get(L"SignalError").size(), 1u);
}

TEST_F(DocumentationTest, NothingIsReadBeforePrintingWhileATransferHasTheDevice)
{
    DocumentOneView(ViewType::Online);
    host.status.state = DTMState::Online;
    {
        // What the exchanges read meanwhile would go into the upload's own image.
        const COfflineSetOwner::CTransfer upload(offlineOwner, COfflineSetOwner::TransferKind::Upload);
        // The printing runs inside the transfer. It reads nothing and signals an error, but still
        // delivers the document.
        upload.Move([&] { EXPECT_EQ(Printed(true), L"RV[ top[ 7 ] ]"); });
    }
    EXPECT_EQ(calls.Get(L"Read"), Calls{});
    EXPECT_EQ(host.calls.Get(L"SignalError").size(), 1u);

    // The transfer ended with its scope, so the read goes through and the count of errors stays at
    // one.
    EXPECT_EQ(Printed(true), L"RV[ top[ 7 ] ]");
    EXPECT_EQ(calls.Get(L"Read"), Calls{L"Read(1)"});
    EXPECT_EQ(host.calls.Get(L"SignalError").size(), 1u);
}

TEST_F(DocumentationTest, AViewsDocumentationReadsTheStoredSetInOneHoldOfItsOwner)
{
    DocumentOneView(ViewType::Offline);
    // Whoever holds the owner, a transfer's end among them, holds the document back until it lets go.
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&] {
        offlineOwner.Describe([&](const DataSetStatus&, bool) {
            held.set_value();
            release.get_future().wait();
        });
    });
    // Waits until the holder is inside Describe; otherwise the printing could start first and
    // finish unhindered.
    held.get_future().wait();
    // With std::launch::async the printing runs on a thread of its own; a deferred call would not
    // start before get, and wait_for would not report a timeout.
    std::future<std::wstring> printed = std::async(std::launch::async, [&] {
        // COM is initialized per thread, so the new one needs its own apartment.
        const com::Apartment apartment(COINIT_MULTITHREADED);
        return Printed();
    });
    constexpr auto kGrace = std::chrono::milliseconds(200);
    // An expectation and not an assertion: the test has to go on to release the holder and join
    // it, since destroying a joinable thread ends the program.
    EXPECT_EQ(printed.wait_for(kGrace), std::future_status::timeout) << "the document passed the owner";
    // Must come before the join, because the holder does not return until it is released.
    release.set_value();
    holder.join();
    EXPECT_EQ(printed.get(), L"RV[ top[ 7 ] ]");
}

} // namespace
