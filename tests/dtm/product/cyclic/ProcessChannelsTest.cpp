/*
 * Drives the whole device model through the export service that turns a bus device description
 * file (GSD) into cyclic process channels, module choices and bus master data. The fixture loads
 * the product's GSD into a model started in a fake host, builds the channels from defaults, and
 * lets the tests act as the frame application through the channels' COM interfaces. Channel
 * attributes go to the fake host's repository, and a later UpdateProcessChannels reads them back
 * into newly built channels, so many tests edit or clear the repository and then rebuild. The last
 * tests follow the user parameters into the bus master's data and into the slot layout.
 */
#include "dtm/DeviceModel/common/LookupService.h"
#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/Profibus/channels/ProfibusProcessChannel.h"
#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "dtm/Profibus/modules/SlotLayout.h"
#include "dtm/fdt/channel/ChannelCollection.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "dtm/foundation/text/TextPool.h"
#include "dtm/product/ProfibusExportService.h"
#include "platform/com/Bstr.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "tests/dtm/Profibus/gsd/GsdFiles.h"
#include "tests/dtm/product/WholeModelTest.h"
#include "tests/dtm/support/Outline.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Zero-based place of the torque channel in the configuration that the fixture starts with; the
// channel's own document counts from one and says number=5. Other modules have shorter lists:
// module 12 has four channels, so at(kTorque) would throw there.
constexpr std::size_t kTorque = 4;

class ProcessChannelsTest : public WholeModelTest {
protected:
    ProcessChannelsTest()
    {
        // The file has to be parsed before the service is given it, and the service needs it
        // before it can build channels. The call log is emptied last, so that a test sees the
        // calls it caused itself.
        EXPECT_TRUE(m_gsd.ParseFile(CombinePath(GetModuleDirectory(nullptr), L"DRVT0F4C.gsd")));
        service.InitializeWithGsd(&m_gsd);
        service.UpdateProcessChannels(ChannelProperties::Defaults);
        calls.Take();
    }

    // This body runs before the base class destroys the host and the model, so the channels are
    // cut off while both still stand. A channel that is still referenced afterwards then fails
    // instead of reaching into a destroyed DTM.
    ~ProcessChannelsTest() override { CChannelBase::DetachAll(*this); }

    static std::wstring Configuration(int module)
    {
        return text::Format(L"<DPV0Configuration><Slot id='1' selModuleID='%d'/></DPV0Configuration>", module);
    }

    // Returns whether the service accepted the module. The channels are rebuilt from the
    // repository even after a refusal, so what a test reads afterwards comes from storage and not
    // from the old channel objects.
    bool Select(int module)
    {
        const xml::Document configuration = xml::Document::Parse(service.GetModuleConfigurationXml());
        configuration.SetValueAt(L"//Slot/@selModuleID", module);
        const bool accepted = service.SetModuleConfigurationXml(configuration.Xml());
        service.UpdateProcessChannels(ChannelProperties::StoredOrEmpty);
        return accepted;
    }

    std::vector<com::Ptr<IFdtChannel>> Channels() { return ChannelsOf(*channels.GetChannelCollection()); }

    // A channel that hands out no text gives an empty document, which tests as false, because
    // TryParse is used here instead of Parse. The call itself is expected to succeed even for a
    // detached channel.
    static xml::Document Parameters(IFdtChannel& channel, std::wstring_view protocol = kProfibusDpV0Protocol)
    {
        com::Bstr text;
        EXPECT_EQ(channel.GetChannelParameters(nullptr, com::Bstr(protocol).Get(), text.Put()), S_OK);
        return xml::Document::TryParse(com::View(text.Get()));
    }

    /// Hands the torque channel its own DP-V0 document with these attributes changed.
    bool Change(xml::AttributeList attributes, std::wstring_view protocol = kProfibusDpV0Protocol)
    {
        // The channel is fetched anew because a rebuild replaces the channel objects. The document
        // is the DP-V0 one whatever the protocol argument says; that argument decides merely under
        // which protocol it is handed back.
        const com::Ptr<IFdtChannel> channel = Channels().at(kTorque);
        const xml::Document document = Parameters(*channel);
        document.Select(L"//FDTChannel").SetAttributes(attributes);
        VARIANT_BOOL accepted = VARIANT_FALSE;
        // The HRESULT is left aside because a refusal is told through the accepted flag: a refused
        // document can still come with S_OK.
        channel->SetChannelParameters(nullptr, com::Bstr(protocol).Get(), com::Bstr(document.Xml()).Get(), &accepted);
        return accepted == VARIANT_TRUE;
    }

    // Joins tag, protection and frame application tag with spaces. An empty last part leaves a
    // trailing space, as in "Kept 0 ", and an empty tag a leading one, as in " 0 ".
    std::wstring Assignment(std::wstring_view protocol, std::size_t channel = kTorque)
    {
        const xml::Node element = Parameters(*Channels().at(channel), protocol).Select(L"//FDTChannel");
        return element.Attribute(L"fdt:tag") + L" " + element.Attribute(L"protectedByChannelAssignment") + L" " +
               element.Attribute(L"frameApplicationTag");
    }

    std::string Topology()
    {
        const xml::Document document = xml::Document::Parse(
            L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
            L"<DtmDevice><fdt:ChannelReferences/></DtmDevice></FDT>");
        // Written twice on purpose: the second pass has to replace what the first one wrote. If it
        // added to it, the outline would show a second InternalTopology.
        service.WriteChannelsToParameterDocument(document);
        service.WriteChannelsToParameterDocument(document);
        return Outline(document.Xml(), L"//DtmDevice/*");
    }

    // The cast to a reference throws std::bad_cast if the model's export service is of another
    // class, so a wrong wiring fails at once.
    CProfibusExportService& service = dynamic_cast<CProfibusExportService&>(*model.GetExportService());

private:
    CGsdExtractor m_gsd;
};

TEST_F(ProcessChannelsTest, EachModuleHasTheChannelsOfItsReadableValues)
{
    // Entry n-1 belongs to module n, since the loop raises the module number before it selects.
    // The first count, 10, equals the number of channels before any selection.
    const std::size_t counts[] = {10, 5, 7, 8, 8, 7, 8, 7, 9, 8, 10, 4, 7};
    EXPECT_EQ(Channels().size(), 10u);
    for (int module = 0; const std::size_t count : counts) {
        EXPECT_TRUE(Select(++module));
        EXPECT_EQ(Channels().size(), count) << "module " << module;
    }

    // Module 2 has five channels by the table above, and the topology ends with exactly five
    // references.
    Select(2);
    const std::string topology = Topology();
    EXPECT_TRUE(topology.starts_with("InternalTopology (InternalChannel (Module moduleId=2 moduleTypeId=2 slot=1 "
                                     "configurationData=6152 (fdt:VersionInformation name="))
        << topology;
    EXPECT_TRUE(topology.ends_with(
        "fdt:ChannelReferences (fdt:ChannelReference idref=PARAMETER_ACT_SETPOINT, "
        "fdt:ChannelReference idref=PARAMETER_ACT_COMMAND, fdt:ChannelReference idref=PARAMETER_ACT_STATUS, "
        "fdt:ChannelReference idref=PARAMETER_ACT_FAULTS, fdt:ChannelReference idref=PARAMETER_NW_STATUS))))"));
    // With -1 no module is selected. The outline is compared whole, which also shows that the
    // ChannelReferences element of the template is gone and no reference to an earlier module's
    // channel is left.
    Select(-1);
    EXPECT_EQ(Topology(), "InternalTopology (InternalChannel)");
}

TEST_F(ProcessChannelsTest, AChannelKeepsItsPlaceInTheCyclicDataWhenItIsRenamed)
{
    EXPECT_TRUE(Change({{L"fdt:tag", L"Torque"}}));
    const com::Ptr<IFdtChannel> channel = Channels().at(kTorque);
    // The rename reaches fdt:tag alone. The id, the type's name, number 5 and the bit position 16
    // stay, so the frame still finds the value at the same place in the cyclic data.
    EXPECT_EQ(Outline(Parameters(*channel).Root()),
              "FDT (FDTChannelType (fdt:VersionInformation name=PARAMETER_ACT_TORQUE vendor=Dravelton version=1.2 "
              "date=2020-02-03), FDTChannel fdt:tag=Torque fdt:id=PARAMETER_ACT_TORQUE protectedByChannelAssignment=0 "
              "number=5 fdt:dataType=unsigned fdt:signalType=input frameApplicationTag= "
              "(DpAddress bitLength=16 bitPosition=16, DpV1Address api=0 slotNumber=1 index=41))");
    EXPECT_EQ(Outline(Parameters(*channel, kHartProtocol).Select(L"//FDTBasicChannel")),
              "FDTBasicChannel fdt:tag=Torque fdt:id=PARAMETER_ACT_TORQUE");
}

TEST_F(ProcessChannelsTest, AnAssignmentIsPublishedHoldsTheModuleAndSurvivesTheChannel)
{
    EXPECT_TRUE(Change({{L"protectedByChannelAssignment", 1}, {L"frameApplicationTag", L"TT-7"}}));
    EXPECT_EQ(calls.Get(L"Publish"), Calls{L"PublishChangeByFrame()"});
    // Change starts from the channel's present document, which by now carries
    // protectedByChannelAssignment=1. An assigned channel takes no further assignment, so TT-7
    // stands.
    EXPECT_FALSE(Change({{L"frameApplicationTag", L"TT-8"}}));

    // An assigned channel blocks the change of module. Select rebuilds the channels all the same,
    // so the two checks of TT-7 below read an assignment that came back from the repository.
    EXPECT_FALSE(Select(6));
    EXPECT_FALSE(persistence.repository.modified);
    EXPECT_EQ(Assignment(kProfibusDpV0Protocol), L"PARAMETER_ACT_TORQUE 1 TT-7");
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol), L"PARAMETER_ACT_TORQUE 1 TT-7");

    // The attributes are read in the order in which they are stored, up to the first that is missing.
    persistence.repository.items.clear();
    // Tag and frame application tag are stored, but the protection that is read between them is
    // not. Reading stops at that gap: the tag becomes "Kept", the protection stays 0 and TT-9 is
    // not reached.
    for (const std::wstring_view protocol : {kProfibusDpV0Protocol, kProfibusDpV1Protocol}) {
        const std::wstring_view id = L"PARAMETER_ACT_TORQUE";
        persistence.repository.SetItem(MakeChannelPropertyKey(id, kChannelTag, protocol), com::Variant(L"Kept"));
        persistence.repository.SetItem(MakeChannelPropertyKey(id, kChannelFrameApplicationTag, protocol),
                                       com::Variant(L"TT-9"));
    }
    service.UpdateProcessChannels(ChannelProperties::StoredOrEmpty);
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol), L"Kept 0 ");
    persistence.repository.items.clear();
    service.UpdateProcessChannels(ChannelProperties::StoredOrEmpty);
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol), L" 0 ") << "what is not stored is empty";
}

TEST_F(ProcessChannelsTest, EachProtocolTakesOnlyWhatWasStoredForItUpToAValueThatIsNoText)
{
    // Stores one attribute under the id that the channel itself reports. A failing ASSERT leaves
    // this lambda alone and not the test, and it needs the lambda to return nothing.
    const auto store = [&](std::size_t channel, std::wstring_view protocol, const ChannelAttribute& attribute,
                           const com::Variant& value) {
        com::Bstr id;
        ASSERT_EQ(Channels().at(channel).As<IChannelConfiguration>()->GetChannelId(id.Put()), S_OK);
        persistence.repository.SetItem(MakeChannelPropertyKey(com::View(id.Get()), attribute, protocol), value);
    };
    persistence.repository.items.clear();
    // The two protocols' documents are made from one.
    store(kTorque, kProfibusDpV0Protocol, kChannelTag, com::Variant(L"Torque"));
    store(kTorque, kProfibusDpV0Protocol, kChannelProtection, com::Variant(L"1"));
    store(kTorque, kProfibusDpV0Protocol, kChannelFrameApplicationTag, com::Variant(L"TT-0"));
    // The neighbouring channel gets a good tag and then an interface pointer where text is
    // expected. The tag read before it is kept, and the protection falls back to 0.
    store(kTorque - 1, kProfibusDpV1Protocol, kChannelTag, com::Variant(L"Position"));
    store(kTorque - 1, kProfibusDpV1Protocol, kChannelProtection, com::Variant(static_cast<IUnknown*>(nullptr)));
    service.UpdateProcessChannels(ChannelProperties::StoredOrEmpty);

    ASSERT_EQ(Channels().size(), 10u) << "a value that is no text costs no channel";
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol, kTorque - 1), L"Position 0 ");
    // The protection and the frame application tag are the channel's, and the document set last decides them.
    EXPECT_TRUE(Assignment(kProfibusDpV0Protocol).starts_with(L"Torque "));
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol), L" 0 ");
}

TEST_F(ProcessChannelsTest, ARefusedDocumentChangesNothing)
{
    // Four reasons to refuse: a tag with a slash, a changed id, a protection that is no boolean,
    // and a DP-V0 document handed over as HART. The last three also carry the valid tag "x", so a
    // document applied in part would show in the final check.
    EXPECT_FALSE(Change({{L"fdt:tag", L"a/b"}}));
    EXPECT_FALSE(Change({{L"fdt:tag", L"x"}, {L"fdt:id", L"other"}}));
    EXPECT_FALSE(Change({{L"fdt:tag", L"x"}, {L"protectedByChannelAssignment", L"perhaps"}}));
    EXPECT_FALSE(Change({{L"fdt:tag", L"x"}}, kHartProtocol));
    EXPECT_EQ(calls.Get(L"SignalError(SetChannelParameters failed!)").size(), 4u);
    calls.Take();
    persistence.grantsLock = false;
    EXPECT_FALSE(Change({{L"fdt:tag", L"x"}}));
    EXPECT_EQ(calls.Get(L"SignalError"), Calls{}) << "the frame refused the lock itself";

    EXPECT_EQ(persistence.locks, 0);
    EXPECT_EQ(Assignment(kProfibusDpV0Protocol), L"PARAMETER_ACT_TORQUE 0 ");
}

TEST_F(ProcessChannelsTest, AChannelThatOutlivesItsDtmOnlyFails)
{
    // This reference keeps the channel alive after the rebuild has dropped it from the collection,
    // so DetachAll has to reach replaced channels too. Its document is copied now because a
    // detached channel gives none.
    const com::Ptr<IFdtChannel> replaced = Channels().at(kTorque);
    const com::Bstr document(Parameters(*replaced).Xml());
    service.UpdateProcessChannels(ChannelProperties::StoredOrEmpty);
    CChannelBase::DetachAll(*this);
    calls.Take();

    // Starts as true so that the check below proves that the detached channel writes the refusal
    // itself.
    VARIANT_BOOL accepted = VARIANT_TRUE;
    EXPECT_EQ(
        replaced->SetChannelParameters(nullptr, com::Bstr(kProfibusDpV0Protocol).Get(), document.Get(), &accepted),
        S_OK);
    EXPECT_EQ(accepted, VARIANT_FALSE);
    EXPECT_FALSE(Parameters(*replaced));
    EXPECT_EQ(calls.Take(), Calls{});
}

TEST_F(ProcessChannelsTest, TheDefaultDocumentTakesANewTagButNoSecondAssignment)
{
    const auto channel = Channels().at(kTorque).As<IChannelConfiguration>();
    EXPECT_EQ(channel->SetChannelTag(com::Bstr(L"a/b").Get()), HRESULT(0x8004022F));
    EXPECT_EQ(channel->SetChannelTag(com::Bstr(L"Torque").Get()), S_OK);
    com::Bstr text;
    EXPECT_EQ(channel->GetParameterXML(text.Put()), S_OK);
    const xml::Document document = xml::Document::Parse(com::View(text.Get()));
    EXPECT_EQ(document.ValueAt(L"//FDTChannel/@fdt:tag"), L"Torque");

    document.SetValueAt(L"//@protectedByChannelAssignment", true);
    // The new tag belongs to the default document, so the DP-V1 document still shows the old one,
    // while the protection is shared by the whole channel. Sending the same document again is
    // refused, because the channel is assigned by then.
    EXPECT_EQ(channel->SetParameterXML(com::Bstr(document.Xml()).Get()), S_OK);
    EXPECT_EQ(Assignment(kProfibusDpV1Protocol), L"PARAMETER_ACT_TORQUE 1 ");
    EXPECT_EQ(channel->SetParameterXML(com::Bstr(document.Xml()).Get()), HRESULT(0x80040241));
    EXPECT_EQ(channel->SetParameterXML(com::Bstr(L"<FDT/>").Get()), HRESULT(0x8004020E));
}

TEST_F(ProcessChannelsTest, TheNamesOfAGsdFileStayOutOfTheTextsThatTheProcessKeepsForGood)
{
    // The fixture has already loaded the product's own names, so a pool that took them in would
    // not grow a second time. Renaming gives the second model names that the process has not met.
    std::string renamed = ReadBytes(ProductGsdPath());
    for (const auto& [from, to] :
         {std::pair{"Module = \"Config ", "Module = \"Renamed "}, std::pair{"\"Process data\"", "\"Renamed data\""}}) {
        // The search resumes at the replaced spot. It ends because the new text does not contain
        // the old one.
        for (std::size_t at = renamed.find(from); at != renamed.npos; at = renamed.find(from, at)) {
            renamed.replace(at, std::string_view(from).size(), to);
        }
    }
    CGsdExtractor gsd;
    ASSERT_TRUE(ParseAsFile(gsd, renamed));
    // Counted after the parse, so the comparison covers the start of the second model and its
    // setup from the file. The extractor is declared before that model and therefore outlives it.
    const std::size_t pooled = CountPooledTexts();

    StartedModel other;
    dynamic_cast<CProfibusExportService&>(*other.model.GetExportService()).InitializeWithGsd(&gsd);
    const INameLookup& lookup = other.model.GetCommonServices().GetLookup();
    EXPECT_NE(lookup.FindIDForName(L"Renamed1:3out,7in"), 0u);
    EXPECT_NE(lookup.FindIDForName(L"Renamed data"), 0u);
    EXPECT_EQ(CountPooledTexts(), pooled);
    // This model is a plain StartedModel without the fixture's destructor, so its channels have to
    // be detached by hand.
    CChannelBase::DetachAll(other);
}

TEST_F(ProcessChannelsTest, TheUserParametersStandInTheBusConfigurationAndCannotBeEdited)
{
    const std::wstring bmcp = service.CreateBMCPBinHex();
    // The byte 3c is 60, the value that parameter 307 shows below.
    EXPECT_TRUE(text::Contains(bmcp, L"010000000000000000000000003c000000001400000032")) << bmcp;
    // Their range of -128 to 127 is told as far as an unsigned value holds it.
    EXPECT_EQ(Describe(kUserParameterMemory, 307) + L" " + Describe(kUserParameterMemory, 307, L"min") + L" " +
                  Describe(kUserParameterMemory, 307, L"max"),
              L"60 0 127");
    // Only the bus master's configuration sets them: no entry does, in their range or beyond it.
    for (const auto& [id, refused] : {std::pair{307u, L"200"}, {314u, L"128"}, {307u, L"50"}}) {
        EXPECT_EQ(model.GetUIService()->SetEngineeringValue(kUserParameterMemory, id, refused),
                  L"The parameter can only be read.")
            << id << " " << refused;
    }
    EXPECT_EQ(service.CreateBMCPBinHex(), bmcp) << "a refused value went to the bus master";
    EXPECT_EQ(Outline(service.GetSlotLayoutDescription(Configuration(11))),
              "UILayoutDescription (NavigationArea hide=1, ApplicationArea enableIconTooltip=1 "
              "(GenericView viewId=2000 layoutManager=SingleColumnLayout))");
    EXPECT_ANY_THROW(service.GetSlotLayoutDescription(L"<DPV0Configuration><Slot/></DPV0Configuration>"));
}

TEST_F(ProcessChannelsTest, ABusConfigurationThatBringsAValueThatNoEntryTakesIsRefusedWhole)
{
    // 200 for 307, whose range is 0 to 127: from the frame, which hears why, or from a stored project, whose owner
    // reports it and builds the part from the modules. The DTM shows and sends on what it held.
    const std::wstring bmcp = service.CreateBMCPBinHex();
    const std::wstring values = L"010000000000000000000000003c000000001400000032";
    const std::size_t at = bmcp.find(values);
    ASSERT_NE(at, std::wstring::npos) << bmcp;
    std::wstring refused = bmcp;
    // Swaps the two digits of one byte, 3c for c8, which turns 60 into 200 and leaves the length
    // and all other bytes as they were.
    refused.replace(at + values.find(L"3c"), 2, L"c8");
    for (const BmcpSource source : {BmcpSource::Frame, BmcpSource::Stored}) {
        calls.Take();
        EXPECT_FALSE(service.UpdateBMCP(refused, source));
        EXPECT_EQ(Describe(kUserParameterMemory, 307), L"60");
        EXPECT_EQ(service.CreateBMCPBinHex(), bmcp);
        EXPECT_EQ(calls.Get(L"SignalError").size(), source == BmcpSource::Frame ? 1u : 0u);
    }
    // The unchanged text is accepted, so the one altered byte was the cause of the refusals.
    EXPECT_TRUE(service.UpdateBMCP(bmcp));
}

TEST_F(ProcessChannelsTest, TheSlotLayoutHasAControlForEachEditableUserParameter)
{
    CVirtualMemory set(nullptr, model.GetCommonServices(), L"User", false);
    CParameterFactory factory(set, nullptr);
    factory.CreateNumericParameter(1, L"Number", ValueType::Int16)->SetEditFormat(L"%d");
    factory.CreateEnumParameter(2, L"Choice", ValueType::Enum8);
    factory.CreateStringParameter(3, L"Octets", ValueType::OctetString, 2);
    CBitEnumParameter& flags = *factory.CreateBitEnumParameter(4, L"Flags", ValueType::BitEnum8);
    flags.AddPossibleValue(2, L"on", L"help");
    // Value 2 is added twice. The control then lists two entries, but both carry the first label
    // and tooltip, so "again" does not appear.
    flags.AddPossibleValue(2, L"again", L"");

    CProfibusModuleManager modules;
    // These ids apply to whichever module is chosen, while 4 is given to module 6 below. Octet
    // string 3 gets no control, and 99, which the set does not hold, is passed over.
    for (const ParameterId id : {1, 2, 3, 99}) {
        modules.AddUserParameterId(id);
    }
    modules.AddModule(L"Module", 6, L"0x10");
    modules.GetModule(6)->userParameterIds = {4};
    EXPECT_EQ(Outline(BuildSlotLayout(Configuration(6), modules, set), L"//GenericView/*"),
              "FdtNumericControl tag=1 editFormat=%d, FdtComboBoxControl tag=2, FdtBitEnumeratedControl tag=4 "
              "(BitEnumeratorList (BitEnumerator label={on} value=2 tooltip={help} status=ok, "
              "BitEnumerator label={on} value=2 tooltip={help} status=ok))");
}

} // namespace
