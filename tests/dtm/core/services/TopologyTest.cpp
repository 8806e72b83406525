/*
 * Checks how the DTM works with the other DTMs in the frame's project: creating and listing
 * children, borrowing a DTM by its system tag, and reading and writing its parameters. The fixture
 * puts one such DTM, Pump, under the channel ST1/Port of the DTM under test. Child plays the part
 * of that DTM and can be told to misbehave. Each loan of Pump must be given back by the end of a
 * test, which TearDown checks by the frame's count.
 */
#include "dtm/Profibus/access/MasterSlaveBusInfo.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "dtm/fdt/topology/DTMProxy.h"
#include "dtm/fdt/topology/DtmDeviceList.h"
#include "platform/text/Encoding.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/core/support/FrameworkTest.h"

using rig::Outcome;
using testing::ElementsAre;

namespace {

/// The parameters that the other DTM gives.
std::wstring ParametersAt(std::uint8_t address, std::wstring_view tag = L"P-7")
{
    CDTMParameterDocumentImpl document;
    document.LoadDocument(
        L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:DtmDeviceType>"
        L"<fdt:VersionInformation name='Pump'/><fdt:BusCategories><fdt:BusCategory "
        L"busCategory='036d1499-387b-11d4-86e1-00e0987270b9'/></fdt:BusCategories></fdt:DtmDeviceType>"
        L"<DtmDevice fdt:tag='" +
        std::wstring(tag) + L"'/></FDT>");
    // The address is written by the same code that the product uses, so the document has the form
    // that AddressIn and the product expect.
    CMasterSlaveBusInfo bus;
    bus.SetBusAddress(address);
    document.UpdateBusInformation(bus);
    return document.GetXML();
}

// The counterpart of ParametersAt: reads the address back out of a document, so tests compare
// numbers and not XML texts.
int AddressIn(std::wstring_view document)
{
    CMasterSlaveBusInfo bus;
    bus.Parse(document);
    return bus.GetBusAddress();
}

/// Another DTM, of which only the parameters work.
struct Child : com::Object<com::Dual<IDtm, kFdtLibrary>, com::Dual<IDtmParameter, kFdtLibrary>> {
    STDMETHODIMP GetParameters(BSTR, BSTR* document) override
    {
        // Emptied before it runs, so the action happens in one read only, even if it causes
        // another read itself.
        if (const auto action = std::exchange(insideNextRead, {})) {
            action();
        }
        *document = com::Bstr(parameters).Detach();
        return S_OK;
    }
    STDMETHODIMP SetParameters(BSTR, BSTR document, VARIANT_BOOL* result) override
    {
        // What is stored and what is answered are independent, so a DTM can say yes and keep its
        // old address.
        parameters = keeps ? com::Text(document) : parameters;
        *result = com::ToVariantBool(agrees);
        return S_OK;
    }

    STDMETHODIMP Environment(BSTR, IFdtContainer*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP Config(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetCommunication(IFdtCommunication*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToReleaseCommunication(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseCommunication(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToDelete(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetLanguage(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetFunctions(BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP InvokeFunctionRequest(BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrivateDialogEnabled(VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }

    std::wstring parameters = ParametersAt(5);
    // The answer to SetParameters, whatever becomes of the document.
    bool agrees = true;
    // When false, a new document is dropped and the old one is read again.
    bool keeps = true;
    // Run at the start of the next GetParameters, so a test can act while a call to the borrowed
    // DTM is still under way.
    std::function<void()> insideNextRead;
};

// A channel of which only the path works; it has to match the parentChannel that the fixture gives
// to Pump.
struct Port : com::Object<com::Dual<IFdtChannel, kFdtLibrary>> {
    STDMETHODIMP GetChannelPath(BSTR* path) override
    {
        *path = com::Bstr(L"ST1/Port").Detach();
        return S_OK;
    }
    STDMETHODIMP GetChannelParameters(BSTR, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelParameters(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

class TopologyTest : public FrameworkTest {
protected:
    TopologyTest()
    {
        // The channel has to be known to the services, since children are asked for by its name,
        // Port, and the frame by its path, ST1/Port.
        services->AddChannel(L"Port", com::Make<Port>()->Unknown());
        frame->Node(L"Pump") = {.dtm = child, .parentChannel = L"ST1/Port", .dataSet = {}};
    }

    // Runs after each test of the fixture, so a loan that is not returned fails even a test that
    // does not look at loans.
    void TearDown() override { EXPECT_EQ(frame->Node(L"Pump").loans, 0); }

    // Initialized before the body of the constructor runs, which already hands it to the frame.
    const com::Ptr<Child> child = com::Make<Child>();
};

} // namespace

TEST_F(TopologyTest, CreatesListsAndDeletesChildren)
{
    EXPECT_EQ(services->CreateChild(L"Port", L"Type"), L"Child1");
    EXPECT_THAT(services->GetChildren(L"Port"), ElementsAre(L"Child1", L"Pump"));
    services->DeleteChild(L"Port", L"Child1");
    // Here the caller gives the full path and another system tag, Master, and both go to the frame
    // as they are.
    EXPECT_THAT(services->GetLinkedDTMs(L"Master", L"ST1/Port"), ElementsAre(L"Pump"));

    EXPECT_THAT(FrameCalls(), ElementsAre("CreateChild Type ST1/Port", "GetChildNodes ST1 ST1/Port",
                                          "DeleteChild Child1 ST1/Port", "GetChildNodes Master ST1/Port"));
}

TEST_F(TopologyTest, SaysWhyAChildServiceFailed)
{
    frame->Answer("CreateChild", Outcome::Refuse);
    // Two failures, one for GetChildren and one for GetLinkedDTMs. The first throws with the
    // HRESULT, E_FAIL as a signed number, while the second gives an empty list.
    frame->Answer("GetChildNodes", Outcome::Fail, 2);
    EXPECT_EQ(CodeOf([&] { services->CreateChild(L"Port", L"Type"); }), 583);
    // hr=0 means that the call itself succeeded and the frame said no.
    EXPECT_EQ(FailureOf([&] { services->DeleteChild(L"Port", L"Stranger"); }).GetDetails(),
              L"IFdtTopology::DeleteChild hr=0");
    EXPECT_EQ(FailureOf([&] { services->GetChildren(L"Port"); }).GetDetails(),
              L"IFdtTopology::GetChildren hr=-2147467259");
    EXPECT_THAT(services->GetLinkedDTMs(L"ST1", L"ST1/Port"), ElementsAre());

    // Without its channels the DTM cannot name the path, which gives 582. With the topology hidden
    // as well the code is 540, so the interface is looked for before the channel.
    services->ResetChannelCollection();
    EXPECT_EQ(CodeOf([&] { services->GetChildren(L"Port"); }), 582);
    frame->Hide(__uuidof(IFdtTopology));
    EXPECT_EQ(CodeOf([&] { services->GetChildren(L"Port"); }), 540);
}

TEST_F(TopologyTest, KnowsWhichProtocolsAChildRequires)
{
    // The answer comes from the bus categories in the child's parameters, so the DTM is borrowed
    // for the read and returned at once.
    EXPECT_TRUE(services->IsProtocolRequired(L"Pump", kProfibusDpV1Protocol));
    EXPECT_THAT(FrameCalls(), ElementsAre("GetDtmForSystemTag Pump", "ReleaseDtmForSystemTag Pump"));
    EXPECT_FALSE(services->IsProtocolRequired(L"Pump", kHartProtocol));
    EXPECT_FALSE(services->IsProtocolRequired(L"Stranger", kProfibusDpV1Protocol));
    // A DTM whose parameters cannot be read counts as not requiring the protocol; no exception
    // gets out.
    child->parameters = L"not XML";
    EXPECT_FALSE(services->IsProtocolRequired(L"Pump", kProfibusDpV1Protocol));
}

TEST_F(TopologyTest, AProxyBorrowsItsDtmOnceAndOnlyWhenNeeded)
{
    {
        // Never loaded, so neither its making nor its end may show up at the frame. The other
        // borrows on the first LoadDTM, and its destructor gives back once at the end of the
        // block.
        const CDTMProxy unused(*services, L"Pump");
        CDTMProxy used(*services, L"Pump");
        used.LoadDTM();
        used.LoadDTM();
    }
    EXPECT_THAT(FrameCalls(), ElementsAre("GetDtmForSystemTag Pump", "ReleaseDtmForSystemTag Pump"));
    EXPECT_EQ(CodeOf([&] { CDTMProxy(*services, L"Stranger").LoadDTM(); }), 539);
}

// The fixture sees every loan given back. The frame lets go of the DTM inside a call to the borrowed one, and inside
// the loan itself.
TEST_F(TopologyTest, TheDtmsThatItHasBorrowedGoBackWithTheLink)
{
    child->insideNextRead = [&] { services->Terminate(); };
    CDTMParameterDocumentImpl parameters;
    // The link is cut while the proxy reads, and the loan goes back at that moment. The proxy's
    // destructor must not return it again, so one release is recorded.
    CDTMProxy(*services, L"Pump").GetBusInformation(parameters);
    EXPECT_THAT(FrameCalls(), ElementsAre("GetDtmForSystemTag Pump", "ReleaseDtmForSystemTag Pump"));

    Release();
    services = MakeServices();
    services->SetFrameContainer(frame.Get());
    FrameCalls();
    // Now the cut falls inside the borrowing: the frame still hands over the DTM, but there is no
    // link left to keep it for. It goes straight back and LoadDTM fails with 539.
    frame->During("GetDtmForSystemTag", [&] { services->Terminate(); });
    EXPECT_EQ(CodeOf([&] { CDTMProxy(*services, L"Pump").LoadDTM(); }), 539);
    EXPECT_THAT(FrameCalls(), ElementsAre("GetDtmForSystemTag Pump", "ReleaseDtmForSystemTag Pump"));
}

// A frame of FDT 1.2.1 takes neither a lock nor a DTM back once the DTM's working life is over, so it has both back
// before, once. It ends the working life inside a call to the borrowed DTM.
TEST_F(TopologyTest, WhatItHoldsOfTheFrameGoesBackOnceBeforeItsWorkingLifeEnds)
{
    for (const FdtVersion version : {FdtVersion::Fdt12, FdtVersion::Fdt121}) {
        SCOPED_TRACE(text::ToUtf8(FdtVersionToString(version)));
        // Each version starts with a new DTM, as the one before has ended as Zombie.
        Renew();
        services->SetFdtVersion(version);
        ASSERT_TRUE(services->GetPersistenceManager().LockDataSet());
        child->insideNextRead = [&] { services->SetState(DTMState::Zombie); };
        CDTMParameterDocumentImpl parameters;
        CDTMProxy(*services, L"Pump").GetBusInformation(parameters);
        // Ends the DTM before the calls are read, so a second unlock or release on the way out
        // would be seen too.
        Release();
        EXPECT_THAT(FrameCalls(), ElementsAre("LockDataSet ST1", "GetDtmForSystemTag Pump", "UnlockDataSet ST1",
                                              "ReleaseDtmForSystemTag Pump"));
        EXPECT_EQ(frame->Node(L"ST1").locks, 0);
        EXPECT_EQ(frame->Node(L"Pump").loans, 0);
    }
}

TEST_F(TopologyTest, TheLinkedListHoldsTheDtmsThatCanBeRead)
{
    CLinkedDTMList& list = services->GetLinkedDTMList();
    // The frame lists this child but has no DTM to lend for it. The refresh skips it and goes on,
    // which leaves one entry.
    services->CreateChild(L"Port", L"Has no DTM");
    list.Refresh(L"ST1", L"ST1/Port", kProfibusDpV1Protocol);

    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).GetTag(), L"P-7");
    EXPECT_EQ(list.GetAt(0).GetDeviceTypeName(), L"Pump");
    EXPECT_EQ(AddressIn(list.GetAt(0).GetBusInformation()), 5);
    EXPECT_EQ(CodeOf([&] { list.GetAt(1); }), 513);

    // The error also empties the list, so no entries of the earlier refresh are mistaken for the
    // result of this one.
    EXPECT_EQ(CodeOf([&] { list.Refresh(L"ST1", L"ST1/Port", L"unknown"); }), 557);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(TopologyTest, ANewAddressCountsOnlyWhenTheOtherDtmHoldsIt)
{
    services->GetLinkedDTMList().Refresh(L"ST1", L"ST1/Port", kProfibusDpV1Protocol);
    CLinkedDTM& linked = services->GetLinkedDTMList().GetAt(0);
    linked.SetBusInformation(ParametersAt(9));
    EXPECT_EQ(AddressIn(child->parameters), 9);

    // The other DTM says yes but still holds 9 when 10 was sent. Only reading the parameters back
    // shows this, so the answer alone is not enough.
    child->keeps = false;
    EXPECT_EQ(CodeOf([&] { linked.SetBusInformation(ParametersAt(10)); }), 541);
    // The reverse case: the address held is already the wanted 9, but the answer is no, and that
    // counts as a failure as well.
    child->agrees = false;
    EXPECT_EQ(CodeOf([&] { linked.SetBusInformation(ParametersAt(9)); }), 541);
    EXPECT_EQ(AddressIn(linked.GetBusInformation()), 9);
}

TEST_F(TopologyTest, TheTagOfAnotherDtmIsNeitherTranslatedNorChanged)
{
    // The braces make the tag look like something to be translated, but it belongs to the other
    // DTM and has to be passed on letter by letter.
    child->parameters = ParametersAt(5, L"{P-7}");
    services->GetLinkedDTMList().Refresh(L"ST1", L"ST1/Port", kProfibusDpV1Protocol);
    CLinkedDTM& linked = services->GetLinkedDTMList().GetAt(0);
    EXPECT_EQ(linked.GetTag(), L"{P-7}");

    linked.SetBusInformation(ParametersAt(9));
    EXPECT_EQ(AddressIn(child->parameters), 9);
    // ParametersAt(9) carries the tag P-7. It must not replace the tag of the other DTM, from
    // which only the address is changed.
    EXPECT_EQ(xml::Document::Parse(child->parameters).ValueAt(L"//DtmDevice/@fdt:tag"), L"{P-7}");
}

TEST(DtmDeviceListTest, ListsTheDevicesWithOrWithoutANamespace)
{
    CDtmDeviceList list;
    EXPECT_EQ(CodeOf([&] { list.GetXML(); }), 528);
    // The same list is loaded twice and holds two devices each time, so loading replaces the
    // earlier content.
    for (const std::wstring root : {L"<FDT>", L"<FDT xmlns='x-schema:DTMDeviceListSchema.xml'>"}) {
        list.LoadFromXML(root + L"<DeviceList><Device/><Device/></DeviceList></FDT>");
        ASSERT_EQ(list.GetDevices().size(), 2u);
        // Changes the element inside the loaded document, so GetXML shows the new address without
        // a separate step to store it.
        list.GetDevices()[1]->GetElement().SetAttribute(L"address", 7);
        // The index in this path counts from zero, so Device[1] is the second device, the one
        // changed above.
        EXPECT_EQ(xml::Document::Parse(list.GetXML()).ValueAt(L"//Device[1]/@address"), L"7");
    }
}
