/*
 * Checks the XML documents that a DTM exchanges with its frame, the bus addresses stored in them
 * and the filters that cut new documents down for an FDT 1.2 frame. A test builds a small document
 * with Fdt, DeviceType or WithBus, runs the class on it and compares an Outline of the result: one
 * line with names, attributes and, in brackets, children. Failures are told apart by the number
 * from CodeOf or the text from FailureOf. The parameter document calls back into its test fixture
 * while it is being filled, so those tests steer it through the fixture's fields.
 */
#include "dtm/HART/SlaveAddressInfo.h"
#include "dtm/Profibus/access/BusInformationFactory.h"
#include "dtm/Profibus/access/MasterSlaveBusInfo.h"
#include "dtm/fdt/channel/Channel.h"
#include "dtm/fdt/documents/DTMInformationDocumentImpl.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/Documentation.h"
#include "dtm/fdt/version/FdtVersionExtender.h"
#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"
#include "rig/common/Ask.h"
#include "tests/dtm/support/Outline.h"
#include "tests/dtm/support/Failures.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <utility>

using testing::HasSubstr;

namespace {

// Wraps the content in a root whose default namespace comes from the schema's name: DTMParameter
// gives x-schema:DTMParameterSchema.xml. The prefixes fdt and appId are bound here, so content may
// use them without declaring them. Nothing is escaped, so content and attributes must already be
// valid XML.
std::wstring Fdt(const std::wstring& schema, const std::wstring& content, const std::wstring& attributes = {})
{
    return L"<FDT xmlns='x-schema:" + schema +
           L"Schema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
           L"xmlns:appId='x-schema:FDTApplicationIdSchema.xml' " +
           attributes + L">" + content + L"</FDT>";
}

// Builds a type from a document that holds a single device type element. The status is needed
// where the result depends on the frame's version; without it the type gets null.
CDeviceType DeviceType(const std::wstring& content, const std::wstring& attributes = {},
                       const IDTMStatus* status = nullptr)
{
    return {Fdt(L"DTMInformation", L"<fdt:DtmDeviceType " + attributes + L">" + content + L"</fdt:DtmDeviceType>"),
            status};
}

// Puts the address element at DtmDevice/BusInformation, where bus information is read from. An
// empty argument leaves BusInformation there without a child, which differs from a document that
// has no BusInformation at all.
std::wstring WithBus(const std::wstring& address)
{
    return Fdt(L"DTMParameter", L"<DtmDevice><BusInformation>" + address + L"</BusInformation></DtmDevice>");
}

TEST(DeviceTypeTest, KeepsItsElementWhenATextHasNone)
{
    // A default-constructed type has no element yet, so reading and writing alike must fail with
    // 528 and not create one.
    CDeviceType type;
    EXPECT_EQ(CodeOf([&] { type.GetVerInfo_Version(); }), 528);
    EXPECT_EQ(CodeOf([&] { type.GetDeviceIcon({}); }), 528);
    EXPECT_EQ(CodeOf([&] { type.SetDtmDevTypeID(L"x"); }), 528);

    // CopyTo gives the type an element and marks it modified. Both reads that follow must fail
    // before they replace it: an FDT root without a device type is well formed, and its failure
    // carries the text as details, while the unclosed tag does not parse and gives 526. The name
    // Valve at the end proves that the old element is still there.
    DeviceType(L"<fdt:VersionInformation name='Valve'/>").CopyTo(type);
    EXPECT_TRUE(type.IsModified());
    EXPECT_EQ(FailureOf([&] { type.ReadFromXML(L"<FDT/>"); }).GetDetails(), L"<FDT/>");
    EXPECT_EQ(CodeOf([&] { type.ReadFromXML(L"<FDT"); }), 526);
    EXPECT_EQ(type.GetVerInfo_Name(), L"Valve");

    // What is read from XML counts as stored, so the flag is clear here although the text came
    // from a modified type. Equality goes by content: the two are equal while their flags differ,
    // and one new attribute ends that.
    CDeviceType stored;
    stored.ReadFromXML(type.WriteToXML());
    EXPECT_FALSE(stored.IsModified());
    EXPECT_TRUE(stored.IsEqual(type));
    stored.SetSubDeviceType(L"Tall");
    EXPECT_TRUE(stored.IsModified());
    EXPECT_FALSE(stored.IsEqual(type));
}

TEST(DeviceTypeTest, ReadsNumbersStrictlyAndDatesOnRequest)
{
    CDeviceType type = DeviceType(L"", L"manufacturerId='0x30'");
    // A value can be lacking in several ways. Text that is no plain decimal number throws
    // std::runtime_error, a missing attribute std::invalid_argument, which is no runtime_error,
    // and a missing version element gives 558. The date, asked for with true, is empty instead of
    // failing.
    EXPECT_THROW(type.GetManufacturerId(), std::runtime_error);
    EXPECT_THROW(type.GetDeviceTypeId(), std::invalid_argument);
    EXPECT_EQ(CodeOf([&] { type.GetVerInfo_Name(); }), 558);
    EXPECT_EQ(type.GetVerInfo_Date(true), L"");

    type.SetDeviceTypeId(3916);
    EXPECT_EQ(type.GetDeviceTypeId(), 3916u);
    type.SetVersionInfo(L"n", L"v", L"1", L"2022-10-18");
    // With false the date comes back as it was stored. With true it is converted, and the test
    // looks just for the day, 18, so that the layout stays open. A text that is no date, such as
    // soon, makes the conversion throw.
    EXPECT_EQ(type.GetVerInfo_Date(false), L"2022-10-18");
    EXPECT_THAT(type.GetVerInfo_Date(true), HasSubstr(L"18"));
    type.SetVersionInfo(L"n", L"v", L"1", L"soon");
    EXPECT_THROW(type.GetVerInfo_Date(true), com::Error);
}

TEST(DeviceTypeTest, PutsChildrenInSchemaOrderWhateverTheOrderOfAdding)
{
    CDeviceType type = DeviceType(L"<fdt:SupportedLanguages/>");
    // The outline below has old, which is added after the current format, but not early, which is
    // added before it.
    type.AddSupportedDataSetFormat(L"early", Scope::Full, L"");
    type.AddCurrentDataSetFormat(L"now", L"");
    type.AddSupportedDataSetFormat(L"old", Scope::Partial, L"d");
    type.AddDeviceBitmap(DocumentCategory::Oem, L"b");
    type.AddDtmDocument(DocumentType::Help, 1031, {DtmDocument::Kind::Program, L"Help", L"h.exe", L"-x"});
    // An empty category stands for the icon without a deviceGraphicState. There is one such icon
    // at most: the later call with path i takes the place of this one, while the icon for Device
    // stays beside it.
    type.AddDeviceIcon({}, L"replaced");
    type.AddDeviceIcon(DocumentCategory::Device, L"d");
    type.AddDeviceIcon({}, L"i");
    // A new category goes in front of those already there, so B comes before A in the outline.
    // Both is written as two entries, supported and then required, and an empty name leaves the
    // attribute busCategoryName out.
    type.AddBusCategory(L"A", L"", BusCategoryUsage::Required);
    type.AddBusCategory(L"B", L"Bus", BusCategoryUsage::Both);
    // Added last, yet it must come out first, ahead of the SupportedLanguages element that was
    // there from the start.
    type.SetVersionInfo(L"n", L"v", L"1", L"d");

    EXPECT_EQ(Outline(type.WriteToXML()),
              "fdt:DtmDeviceType (fdt:VersionInformation name=n vendor=v version=1 date=d, fdt:SupportedLanguages, "
              "fdt:BusCategories (fdt:BusCategory busCategory=B busCategoryName=Bus ("
              "fdt:CommunicationTypeEntry communicationType=supported, "
              "fdt:CommunicationTypeEntry communicationType=required), "
              "fdt:BusCategory busCategory=A (fdt:CommunicationTypeEntry communicationType=required)), "
              "fdt:DeviceIcon deviceGraphicState=device path=d, fdt:DeviceIcon path=i, "
              "fdt:DtmDocuments (fdt:DtmDocument label=Help documentClassification=help documentLanguageId=1031 ("
              "fdt:DocumentExe file=h.exe parameters=-x)), fdt:DeviceBitmap deviceGraphicState=oem path=b, "
              "fdt:DataSetFormats (fdt:Current dataSetID=now, "
              "fdt:Supported dataSetID=old levelOfSupport=partial description=d))");
    EXPECT_EQ(type.GetDeviceIcon({}), L"i");
    // Two icons exist and neither is for Oem, so the path is empty. The fallback on another icon,
    // tested below, applies to a type with a single one.
    EXPECT_EQ(type.GetDeviceIcon(DocumentCategory::Oem), L"");
    EXPECT_EQ(type.GetDeviceBitmap(DocumentCategory::Oem), L"b");
    EXPECT_EQ(type.GetCurrentDataSetFormat(), L"now");
    EXPECT_EQ(type.GetDtmDocument(DocumentType::Help, 1031).value().parameters, L"-x");
    // A document stored for language 1031 does not answer a request for 1033.
    EXPECT_FALSE(type.GetDtmDocument(DocumentType::Help, 1033));
}

TEST(DeviceTypeTest, FallsBackOnTheOnlyIconAndOnDocumentsWithoutLanguage)
{
    // The single icon carries no category and still answers for Diagnosis. Bitmaps have no such
    // fallback: the same request gives an empty path.
    CDeviceType type = DeviceType(L"<fdt:DeviceIcon path='i'/><fdt:DeviceBitmap path='b'/>");
    EXPECT_EQ(type.GetDeviceIcon(DocumentCategory::Diagnosis), L"i");
    EXPECT_EQ(type.GetDeviceBitmap(DocumentCategory::Diagnosis), L"");

    const DtmDocument page{DtmDocument::Kind::Url, L"Manual", L"u"};
    // Language 0 stores the document without a language, and it then serves a request for 1031.
    type.AddDtmDocument(DocumentType::TechnicalDocumentation, 0, page);
    EXPECT_EQ(type.GetDtmDocument(DocumentType::TechnicalDocumentation, 1031), page);
}

TEST(DeviceTypeTest, TellsTheDescriptionFilesPathOnlyToANewFrame)
{
    FakeHost host;
    const ScratchFolder folder;
    // The ampersand, the quotes and the line break test the escaping. An XML parser normalises a
    // literal CR LF, so the text comes back unchanged only if the break is written as character
    // references.
    const std::wstring path = folder.Write(L"a.gsd", "Vendor=\"A&B\"\r\nRevision=1");
    CDeviceType type = DeviceType(L"", L"", &host.status);

    // A file that is not there is no error: the call returns and leaves the element without new
    // attributes.
    type.SetDeviceTypeInformationFromFile(folder.Path(L"missing.gsd"));
    EXPECT_EQ(Outline(type.GetNode()), "fdt:DtmDeviceType");
    type.SetDeviceTypeInformationFromFile(path);
    EXPECT_EQ(CDeviceType(type.WriteToXML(), nullptr).GetDeviceTypeInformation(), L"Vendor=\"A&B\"\r\nRevision=1");
    EXPECT_EQ(type.GetDeviceTypeInformationPath(), L"");

    // Under the host's initial version the content was stored but the path came back empty. The
    // file is set again after the change of version, and now the path is expected too.
    host.status.fdtVersion = FdtVersion::Fdt121;
    type.SetDeviceTypeInformationFromFile(path);
    EXPECT_EQ(type.GetDeviceTypeInformationPath(), path);
}

TEST(DeviceTypeTest, CountsAnUnmarkedProtocolAsRequired)
{
    // The category has no CommunicationTypeEntry. It therefore does not count as supported, and
    // with nothing else to extract the call gives 536. The extract of required protocols includes
    // it and writes the missing entry out.
    CDeviceType type = DeviceType(L"<fdt:BusCategories><fdt:BusCategory busCategory='AB'/></fdt:BusCategories>");
    EXPECT_EQ(CodeOf([&] { type.ExtractSupportedProtocols(); }), 536);
    EXPECT_EQ(Outline(type.ExtractRequiredProtocols(), L"/FDT/fdt:BusCategories/*"),
              "fdt:BusCategory busCategory=AB (fdt:CommunicationTypeEntry communicationType=required)");

    // Once a supported protocol exists the extract succeeds and holds C alone, without AB.
    type.AddBusCategory(L"C", L"", BusCategoryUsage::Supported);
    EXPECT_EQ(Outline(type.ExtractSupportedProtocols(), L"//fdt:BusCategory"),
              "fdt:BusCategory busCategory=C (fdt:CommunicationTypeEntry communicationType=supported)");
    // The search ignores case, so ab finds AB, but it does not strip braces.
    EXPECT_TRUE(type.HasProtocol(L"ab"));
    EXPECT_FALSE(type.HasProtocol(L"{AB}"));
}

TEST(InformationDocumentTest, IsFilledInPlace)
{
    FakeHost host;
    CDTMInformationDocumentImpl document;
    document.SetDTMStatus(&host.status);
    // Without a template there is nothing to fill, and the codes differ: 528 for reading the whole
    // text, 551 for setting a part.
    EXPECT_EQ(CodeOf([&] { document.GetXML(); }), 528);
    EXPECT_EQ(CodeOf([&] { document.SetFdtVersion(1, 2, 0, 0); }), 551);

    document.LoadTemplate(Fdt(L"DTMInformation", L"<DtmInfo><FDTVersion/><fdt:VersionInformation version='0'/>"
                                                 L"<DtmDeviceTypes/></DtmInfo>"));
    // The outline shows major and minor alone, although four numbers are passed. Release and build
    // are written under Fdt121, as the end of the test shows.
    document.SetFdtVersion(1, 2, 3, 4);
    document.SetVersionInformation(L"n", L"v", L"1", L"d");
    // The template has no DtmSchemaPaths, so it is created between the version information and the
    // device types. Each new path goes to the front: 2 comes before 1.
    document.AddSchemaPath(L"1", L"A");
    document.AddSchemaPath(L"2", L"B");
    const CDeviceType valve = DeviceType(L"<fdt:VersionInformation name='Valve'/>");
    document.AddDeviceType(&valve);

    // GetDeviceType ties the object to the element inside the document. The id 7 set through it
    // therefore shows up in the document's own XML, without any call that writes it back. An index
    // past the end, here 1 with one type present, returns false.
    CDeviceType bound;
    EXPECT_FALSE(document.GetDeviceType(1, bound));
    ASSERT_TRUE(document.GetDeviceType(0, bound));
    bound.SetDeviceTypeId(7);
    EXPECT_EQ(Outline(document.GetXML(), L"//DtmInfo/*"),
              "FDTVersion major=1 minor=2, fdt:VersionInformation version=1 name=n vendor=v date=d, DtmSchemaPaths ("
              "DtmSchemaPath fdt:busCategory=2 fdt:path=B, DtmSchemaPath fdt:busCategory=1 fdt:path=A), "
              "DtmDeviceTypes (fdt:DtmDeviceType deviceTypeId=7 (fdt:VersionInformation name=Valve))");
    // The type in the document has an id by now and valve has none, yet it is found: the id takes
    // no part in the comparison. The name does, and with its case, so VALVE is not found.
    EXPECT_TRUE(document.ContainsDeviceType(valve));
    EXPECT_FALSE(document.ContainsDeviceType(DeviceType(L"<fdt:VersionInformation name='VALVE'/>")));

    host.status.fdtVersion = FdtVersion::Fdt121;
    document.SetFdtVersion(1, 2, 3, 4);
    EXPECT_EQ(document.GetFdtVersion(), (SchemaVersion{1, 2, 3, 4}));
}

// The fixture is itself the host: the document gets it as its owner, takes the device type,
// channels and status from it, and calls its hook while it is being filled. A test changes the
// inherited state or the fields below and then asks for the parameters.
class ParameterDocumentTest : public testing::Test, protected FakeHost {
protected:
    ParameterDocumentTest()
    {
        deviceType = &type;
        bus.SetBusAddress(5);
        document.CreateDefaultDocument(this);
    }

    void Callback_FillParameterDocument(CDTMParameterDocument& filled) override
    {
        // The function is taken out before it is called, so a second filling finds nothing to run.
        // It comes ahead of the reading of the values, which lets a test place a change exactly
        // between the start of the filling and that reading.
        if (const std::function<void()> reading = std::exchange(whileReadingValues, nullptr)) {
            reading();
        }
        if (values) {
            filled.GetDocument().Select(L"//DtmDevice").SetAttribute(L"values", *values);
        }
        if (claimsTheDataSet) {
            // These three values are the opposite of what the test using them puts into the
            // status, so that a value left standing would be noticed.
            filled.GetDocument().Root().SetAttributes({{L"fdt:dataSetState", L"allDataLoaded"},
                                                       {L"fdt:modifiedInDevice", L"0"},
                                                       {L"fdt:storageState", L"persistent"}});
        }
        // Puts the address 5 from the constructor into the document, as the outlines show under
        // BusInformation.
        filled.UpdateBusInformation(bus);
    }

    // Makes a channel of the given kind and adds it to the host under the id, which the document
    // later writes as idref. The pointer is returned so that a test can go on to configure the
    // channel, for example with a protocol.
    com::Ptr<CChannel> AddChannel(std::wstring_view id, std::uint32_t kind)
    {
        const auto channel = com::Make<CChannel>();
        channel->Initialize(kind, *this, nullptr, nullptr, 0);
        channels.AddChannel(id, channel.Get());
        return channel;
    }

    CDeviceType type = DeviceType(L"", L"deviceTypeId='7'");
    CMasterSlaveBusInfo bus;
    CDTMParameterDocumentImpl document;
    /// What the hook reads of the offline set through its owner, written as an attribute where there is something.
    std::optional<std::wstring> values;
    /// Runs once, as the hook begins to read them.
    std::function<void()> whileReadingValues;
    /// The hook writes a state of the data set of its own.
    bool claimsTheDataSet = false;
};

TEST_F(ParameterDocumentTest, FollowsTheDtmWithoutGrowing)
{
    // With no channels there is no ChannelReferences element, and under the host's initial version
    // fdt:modifiedInDevice is left out.
    EXPECT_EQ(Outline(document.GetParameters()),
              "FDT fdt:storageState=persistent fdt:dataSetState=default (fdt:DtmDeviceType deviceTypeId=7, "
              "DtmDevice fdt:tag=FV-101 (BusInformation (MasterSlaveBus busAddress=5 busMasterConfigurationPart=)))");

    // Port has a protocol and is written with ChannelInformation. Bare, of another kind and
    // without a protocol, is written as a plain reference.
    rig::Ask(AddChannel(L"Port", 7), &IChannelConfiguration::AddSupportedProtocol, L"P", L"Name");
    AddChannel(L"Bare", 4);
    status.fdtVersion = FdtVersion::Fdt121;
    status.modifiedInDevice = true;
    status.dataSetState = DataSetState::ValidModified;
    // The unsaved flag of the persistence is what turns fdt:storageState from persistent into
    // transient.
    persistence.dirty = true;
    // The first result is dropped on purpose. The document keeps its content between calls, so a
    // filling that merely appended would list both channels twice in the second result.
    document.GetParameters();
    EXPECT_EQ(Outline(document.GetParameters()),
              "FDT fdt:storageState=transient fdt:dataSetState=validModified fdt:modifiedInDevice=1 ("
              "fdt:DtmDeviceType deviceTypeId=7, DtmDevice fdt:tag=FV-101 (fdt:ChannelReferences ("
              "fdt:ChannelReference idref=Port (fdt:ChannelInformation ("
              "fdt:BusCategories (fdt:BusCategory busCategory=P), fdt:ChannelModes ("
              "fdt:ChannelMode channelMode=communication, fdt:ChannelMode channelMode=moduleSlot, "
              "fdt:ChannelMode channelMode=processValue))), fdt:ChannelReference idref=Bare), "
              "BusInformation (MasterSlaveBus busAddress=5 busMasterConfigurationPart=)))");
}

TEST_F(ParameterDocumentTest, TellsTheDataSetAsItWasAtOneMoment)
{
    // The frame asks for the document while an upload ends on the worker. Its end puts in what it read together with
    // the state that goes with it, and makes the data set unsaved; it comes as the document reads the values, and
    // waits for whoever holds the set.
    status.fdtVersion = FdtVersion::Fdt121;
    status.dataSetState = DataSetState::ValidModified;
    status.modifiedInDevice = true;
    values = L"applied";
    // This runs before the hook reads the values. If Change acted at once, the hook would already
    // read uploaded. The first answer must still say applied, which shows that the change was put
    // off until the document was complete.
    whileReadingValues = [&] {
        status.Change([&] {
            status.dataSetState = DataSetState::AllDataLoaded;
            status.modifiedInDevice = false;
            persistence.dirty = true;
            values = L"uploaded";
        });
    };
    // Joins the state, the modified mark, the storage state and the values into one string, so
    // that any mixture of old and new shows in a single comparison.
    const auto told = [&] {
        const xml::Document parameters = xml::Document::Parse(document.GetParameters());
        const xml::Node root = parameters.Root();
        return text::ToUtf8(root.Attribute(L"fdt:dataSetState") + L" " + root.Attribute(L"fdt:modifiedInDevice") +
                            L" " + root.Attribute(L"fdt:storageState") + L" " +
                            parameters.Select(L"//DtmDevice").Attribute(L"values"));
    };
    EXPECT_EQ(told(), "validModified 1 persistent applied");
    // The postponed change has been made by now, and all four parts have moved together.
    EXPECT_EQ(told(), "allDataLoaded 0 transient uploaded");
}

TEST_F(ParameterDocumentTest, SaysOfTheDataSetOnlyWhatItsOwnerHolds)
{
    status.fdtVersion = FdtVersion::Fdt121;
    status.dataSetState = DataSetState::ValidModified;
    status.modifiedInDevice = true;
    persistence.dirty = true;
    // The hook writes allDataLoaded, 0 and persistent into the root. The status stands for
    // validModified, 1 and transient, so all three differ, and the expected text proves that the
    // owner's values are written over those of the hook.
    claimsTheDataSet = true;
    const xml::Document parameters = xml::Document::Parse(document.GetParameters());
    const xml::Node root = parameters.Root();
    EXPECT_EQ(root.Attribute(L"fdt:dataSetState") + L" " + root.Attribute(L"fdt:modifiedInDevice") + L" " +
                  root.Attribute(L"fdt:storageState"),
              L"validModified 1 transient");
}

TEST_F(ParameterDocumentTest, LeavesOutChannelsThatTheTopologyLists)
{
    AddChannel(L"Listed", 4);
    // The apostrophe matters: XPath 1.0 has no escape inside a string literal, so a query for this
    // id must put it in double quotes.
    AddChannel(L"It's free", 4);
    // The topology is written straight into the document before it is filled. Listed is named
    // there and must not be listed a second time, which leaves the other channel as the sole
    // reference.
    document.GetDocument()
        .Select(L"//DtmDevice")
        .AddElement(L"InternalTopology")
        .AddElement(L"fdt:ChannelReference", {{L"idref", L"Listed"}});
    EXPECT_EQ(Outline(document.GetParameters(), L"//fdt:ChannelReferences/*"), "fdt:ChannelReference idref=It's free");
}

TEST_F(ParameterDocumentTest, AFailureNamesThePartOfTheDocumentThatFailed)
{
    // No query can hold an id with both kinds of quote.
    AddChannel(L"It's \"free\"", 4);
    document.GetDocument().Select(L"//DtmDevice").AddElement(L"InternalTopology");
    const std::wstring stack = FailureOf([&] { document.GetParameters(); }).GetCallStack();
    // Both parts are expected in the call stack, the one for the channels and the one for the
    // whole template. The text stops at the colon, so what follows it may change without breaking
    // the test.
    EXPECT_THAT(stack, HasSubstr(L"CDTMParameterDocumentImpl::FillChannels (DTMParameterDocumentImpl:"));
    EXPECT_THAT(stack, HasSubstr(L"CDTMParameterDocumentImpl::FillTemplate (DTMParameterDocumentImpl:"));
}

TEST_F(ParameterDocumentTest, CarriesItsValuesToAnUnboundDocument)
{
    status.dataSetState = DataSetState::AllDataLoaded;
    // This document is loaded from text and gets no host, so what it answers must come from the
    // XML alone.
    CDTMParameterDocumentImpl received;
    received.LoadDocument(document.GetParameters());
    CMasterSlaveBusInfo receivedBus;
    received.WriteTo(receivedBus);

    EXPECT_EQ(receivedBus.GetBusAddress(), 5);
    EXPECT_EQ(received.GetTag(), L"FV-101");
    const xml::Node root = received.GetDocument().Root();
    EXPECT_EQ(root.Attribute(L"fdt:dataSetState"), L"allDataLoaded");
    // An FDT 1.2 frame is told nothing of whether the device was modified.
    EXPECT_EQ(root.Attribute(L"fdt:modifiedInDevice"), L"");
    EXPECT_FALSE(received.HasExportedVariables());

    // Unlike a device type, which keeps its element after a failed read, this document is left
    // empty when a template does not parse: its text is empty, and asking for the tag gives 551.
    EXPECT_EQ(CodeOf([&] { received.LoadTemplate(L"<FDT"); }), 526);
    EXPECT_EQ(received.GetParameters(), L"");
    EXPECT_EQ(CodeOf([&] { received.GetTag(); }), 551);
}

TEST(DocumentationTest, PutsListsBeforeEntriesAndUnitsBeforeRanges)
{
    CDocumentation documentation;
    EXPECT_EQ(CodeOf([&] { documentation.PushVariableList(L"x"); }), 528);

    documentation.CreateDocument(L"T", L"n", L"v", L"1", L"d", L"Root");
    // Makes the top list, Root, the place for what is added next. The later call does the same,
    // which is why Second ends up beside Inner and not inside it.
    documentation.GetDocumentVariables();
    documentation.AddDocumentVariable(L"Torque", L"5", Validity::Warning);
    // The range is added before the unit, but the unit must come out first. One given bound is
    // enough for a range: the lower becomes 0 and the upper an empty number.
    documentation.AddRange(L"0", L"");
    documentation.AddUnit(L"Nm");
    // Lists stand before variables, so Inner is placed ahead of Torque although Torque was there
    // first. Entering a list also leaves no current variable, and a unit added now has nothing to
    // belong to and fails with 528.
    documentation.PushVariableList(L"Inner");
    EXPECT_EQ(CodeOf([&] { documentation.AddUnit(L"x"); }), 528);
    // Validity::None leaves the status flag out, while the empty value is still written as an
    // empty display. The range with two empty bounds and the empty unit that follow add no
    // element.
    documentation.AddDocumentVariable(L"Plain", L"", Validity::None);
    documentation.AddRange(L"", L"");
    documentation.AddUnit(L"");
    documentation.GetDocumentVariables();
    documentation.PushVariableList(L"Second");

    EXPECT_EQ(Outline(documentation.GetXML()),
              "FDT title=T (fdt:VersionInformation name=n vendor=v version=1 date=d, DocumentVariables fdt:name=Root ("
              "DocumentVariables fdt:name=Inner (DocumentVariable fdt:name=Plain fdt:display=), "
              "DocumentVariables fdt:name=Second, "
              "DocumentVariable fdt:name=Torque fdt:display=5 fdt:statusFlag=warning ("
              "fdt:Unit (fdt:EnumeratorVariable (fdt:Variable (fdt:EnumeratorEntry index=1 name=Nm))), "
              "fdt:Ranges (fdt:Range (fdt:LowerRange (fdt:NumberData number=0), "
              "fdt:UpperRange (fdt:NumberData number=))))))");
}

TEST(BusInformationTest, MasterSlaveBusSurvivesStoringAndKnowsItsChanges)
{
    CMasterSlaveBusInfo bus;
    // The address is normalised on reading, from +007 to 7. An attribute that the class has no
    // value for, here fdt:writeAccess, must survive the way back into XML.
    bus.ReadFromXML(
        WithBus(L"<MasterSlaveBus busAddress='+007' busMasterConfigurationPart='AB' fdt:writeAccess='0'/>"));
    EXPECT_EQ(Outline(bus.WriteToXML()),
              "BusInformation (MasterSlaveBus busAddress=7 busMasterConfigurationPart=AB fdt:writeAccess=0)");

    // Setting the value that is already there is no change, and neither is parsing the text that
    // the object itself has built.
    bus.SetBusAddress(7);
    bus.Parse(bus.BuildXML());
    EXPECT_FALSE(bus.IsModified());
    // A clone starts as modified even though its source is not and the two are equal. Bus
    // information of another class is unequal whatever it holds.
    const auto clone = bus.Clone();
    EXPECT_TRUE(clone->IsModified());
    EXPECT_TRUE(clone->IsEqual(bus));
    EXPECT_FALSE(bus.IsEqual(CSlaveAddressInfo()));

    // The configuration is compared as text, so ab differs from AB although the hexadecimal digits
    // mean the same.
    bus.SetBusMasterConfigurationPart(L"ab");
    EXPECT_TRUE(bus.IsModified());
    EXPECT_FALSE(clone->IsEqual(bus));

    // Reading and emptying change no flag: the owner compares what it had with what it read.
    bus.ResetModified();
    bus.Parse(WithBus(L"<MasterSlaveBus busAddress='300' busMasterConfigurationPart='cd'/>"));
    EXPECT_FALSE(bus.IsModified());
    // Parse accepts 300, and the range is checked when the address is asked for: it must fit into
    // eight bits. A document without an address fails at the same point, with another text.
    EXPECT_EQ(FailureOf([&] { bus.GetBusAddress(); }).GetDetails(), L"Value is out of range");
    bus.Parse(Fdt(L"DTMParameter", L""));
    EXPECT_EQ(FailureOf([&] { bus.GetBusAddress(); }).GetDetails(), L"Input is empty");
    bus.SetBusAddress(4);
    // Clear leaves the flag as it finds it. It is still set here because of the new address 4, and
    // after the reset a second Clear does not set it again.
    bus.Clear();
    EXPECT_TRUE(bus.IsModified());
    bus.ResetModified();
    bus.Clear();
    EXPECT_FALSE(bus.IsModified());
    EXPECT_EQ(bus.GetBusMasterConfigurationPart(), L"");
}

TEST(BusInformationTest, TellsABusAddressFromASlavesAddress)
{
    struct Case {
        const wchar_t* address;
        std::optional<std::uint8_t> bus;
        std::optional<std::uint8_t> slave;
        const wchar_t* why;
    };
    // 126 is the last number that suits both uses, 127 is a bus address but no slave's, and 256
    // does not fit into eight bits and is neither. The last two cases differ in the input, an
    // empty attribute against no element at all, but must give the same reason.
    const Case cases[] = {
        {L"126", 126, 126, L""},
        {L"127", 127, {}, L"Bus address 127 is not a slave's address (0 to 126)"},
        {L"256", {}, {}, L"Bus address 256 is not a slave's address (0 to 126)"},
        {L"", {}, {}, L"There is no bus address"},
        {nullptr, {}, {}, L"There is no bus address"},
    };
    for (const auto& [address, bus, slave, why] : cases) {
        CMasterSlaveBusInfo information;
        information.Parse(address ? WithBus(std::wstring(L"<MasterSlaveBus busAddress='") + address +
                                            L"' busMasterConfigurationPart=''/>")
                                  : Fdt(L"DTMParameter", L""));
        EXPECT_EQ(information.FindBusAddress(), bus) << why;
        EXPECT_EQ(information.FindSlaveAddress(), slave) << why;
        EXPECT_EQ(information.WhyNoSlaveAddress(), why);
        if (!slave) {
            // The exception must carry the very text that WhyNoSlaveAddress returns.
            EXPECT_EQ(FailureOf([&] { information.GetSlaveAddress(); }).GetDetails(), why);
        }
    }
}

TEST(BusInformationTest, ReadsWhatCanBeReadOfAStoredItem)
{
    const std::string none = "BusInformation (MasterSlaveBus busAddress= busMasterConfigurationPart=)";
    // Each case gives the stored text, whether an address is held afterwards, and the outline.
    // Parts are judged one by one: abc is no address and is emptied, yet AB and the access
    // attribute beside it stay. Text that is missing, malformed or of another kind ends as the
    // empty form and does not throw.
    const std::tuple<std::wstring, bool, std::string> cases[] = {
        {WithBus(L"<MasterSlaveBus busAddress='+007' busMasterConfigurationPart='AB'/>"), true,
         "BusInformation (MasterSlaveBus busAddress=7 busMasterConfigurationPart=AB)"},
        {WithBus(L"<MasterSlaveBus busAddress='abc' busMasterConfigurationPart='AB' fdt:writeAccess='0'/>"), false,
         "BusInformation (MasterSlaveBus busAddress= busMasterConfigurationPart=AB fdt:writeAccess=0)"},
        {WithBus(L"<MasterSlaveBus busMasterConfigurationPart='AB'/>"), false,
         "BusInformation (MasterSlaveBus busAddress= busMasterConfigurationPart=AB)"},
        {WithBus(L"<MasterSlaveBus busAddress='17' fdt:readAccess='1'/>"), true,
         "BusInformation (MasterSlaveBus busAddress=17 busMasterConfigurationPart= fdt:readAccess=1)"},
        {WithBus(L""), false, none},
        {L"<Other/>", false, none},
        {L"<", false, none},
        {L"", false, none},
    };
    for (const auto& [item, holds, outline] : cases) {
        CMasterSlaveBusInfo bus;
        // The address 5 must be gone in every case, also where nothing could be read, and the flag
        // that this call sets must be clear again afterwards.
        bus.SetBusAddress(5);
        bus.ReadStoredItem(item);
        EXPECT_EQ(bus.HoldsBusAddress(), holds) << outline;
        EXPECT_EQ(Outline(bus.WriteToXML()), outline);
        EXPECT_FALSE(bus.IsModified()) << outline;

        // What it stores reads back as it is.
        CMasterSlaveBusInfo stored;
        stored.ReadFromXML(bus.WriteToXML());
        EXPECT_TRUE(stored.IsEqual(bus)) << outline;
    }
}

TEST(BusInformationTest, AMalformedDocumentChangesNothing)
{
    CMasterSlaveBusInfo profibus;
    profibus.SetBusAddress(5);
    CSlaveAddressInfo hart;
    hart.Parse(WithBus(L"<SlaveAddress slaveAddress='007' fdt:readAccess='1'/>"));

    // The references point to the same two objects throughout, so damage done by one case is still
    // visible after the loop. 526 stands for text that does not parse, 558 for a missing attribute
    // and 550 for one that is no unsigned number. 4294967296 is one more than 32 bits can hold.
    const std::tuple<CBusInformation&, const wchar_t*, int> cases[] = {
        {profibus, L"<", 526},
        {profibus, L"<MasterSlaveBus busAddress='9'/>", 558},
        {profibus, L"<MasterSlaveBus busAddress='-9' busMasterConfigurationPart=''/>", 550},
        {hart, L"<SlaveAddress/>", 558},
        {hart, L"<SlaveAddress slaveAddress='1a'/>", 550},
        {hart, L"<SlaveAddress slaveAddress='4294967296'/>", 550},
    };
    for (const auto& [information, address, code] : cases) {
        EXPECT_EQ(CodeOf([&] { information.ReadFromXML(WithBus(address)); }), code) << address;
    }
    // The second case has a readable address 9 but lacks the configuration. Had it been taken over
    // in part, the address would now be 9.
    EXPECT_EQ(profibus.GetBusAddress(), 5);
    // The slave's address keeps its text, 007, where the bus address above was normalised.
    EXPECT_EQ(Outline(hart.GetNode()), "BusInformation (SlaveAddress slaveAddress=007 fdt:readAccess=1)");
}

TEST(BusInformationTest, IsCreatedByProtocol)
{
    // The two identifiers differ in one digit, 1499 against 1498. One is given in capitals and one
    // in small letters, since case does not matter for them, but the form in braces is not
    // recognised.
    EXPECT_TRUE(
        dynamic_cast<CMasterSlaveBusInfo*>(CreateBusInformation(L"036D1499-387B-11D4-86E1-00E0987270B9").get()));
    EXPECT_TRUE(dynamic_cast<CSlaveAddressInfo*>(CreateBusInformation(L"036d1498-387b-11d4-86e1-00e0987270b9").get()));
    EXPECT_FALSE(CreateBusInformation(L"{036D1499-387B-11D4-86E1-00E0987270B9}"));

    // Names registered by a user are compared exactly, so own does not find Own. The object is
    // handed over to the registry, and the test does not take it out again.
    CUserDefinedBusInfos::GetInstance().Register(L"Own", std::make_unique<CSlaveAddressInfo>());
    EXPECT_TRUE(CreateBusInformation(L"Own"));
    EXPECT_FALSE(CreateBusInformation(L"own"));
}

// Both extenders are built on the same status, so one change of state or version reaches both. The
// host is declared first because members are initialised in that order and the extenders need its
// status.
class FdtVersionTest : public testing::Test {
protected:
    FakeHost host;
    const CFdtVersionExtender_1_2 fdt12{host.status};
    const CFdtVersionExtender_1_2_1 fdt121{host.status};
    const LogWatch log;
};

TEST_F(FdtVersionTest, OnlyTheNewVersionRestrictsCallsAndOnlyTheOldOneFilters)
{
    // While the DTM is running, the new version refuses the progress call that it allows in the
    // state Configured. The old version lets it through.
    host.status.state = DTMState::Running;
    EXPECT_TRUE(fdt12.IsOutgoingCallAllowed(DTMOutgoingCondition::OnProgress));
    EXPECT_FALSE(fdt121.IsOutgoingCallAllowed(DTMOutgoingCondition::OnProgress));
    host.status.state = DTMState::Configured;
    EXPECT_TRUE(fdt121.IsOutgoingCallAllowed(DTMOutgoingCondition::OnProgress));

    // The attribute belongs to the new version, whose own filter must leave it alone. The filter
    // for 1.2 removes it, as the last test shows.
    std::wstring text = L"<FDT defaultFunctionId='1'/>";
    fdt121.GetTagFilter().FilterFunctionsDocument(text);
    EXPECT_EQ(text, L"<FDT defaultFunctionId='1'/>");

    // Text that does not parse passes through the filter unchanged and without an exception.
    text = L"no XML";
    fdt12.GetTagFilter().FilterFunctionsDocument(text);
    EXPECT_EQ(text, L"no XML");
}

TEST_F(FdtVersionTest, FiltersTheParameterDocument)
{
    // Of the three icons the one without a category and with a path is kept. The channel reference
    // stays but loses its information, the bus information keeps its first address element, and
    // the second bus information goes altogether. In the range the number stays and the string is
    // removed.
    std::wstring text = Fdt(
        L"DTMParameter",
        L"<fdt:DtmDeviceType dtmDevTypeID='1' classificationId='actuator'><fdt:DeviceIcon deviceGraphicState='oem'/>"
        L"<fdt:DeviceIcon path='kept'/><fdt:DeviceIcon/></fdt:DtmDeviceType><DtmDevice>"
        L"<fdt:ChannelReference><fdt:ChannelInformation/></fdt:ChannelReference>"
        L"<BusInformation fdt:busCategory='x'><fdt:BusRedundancy/><MasterSlaveBus/><SlaveAddress/></BusInformation>"
        L"<BusInformation/><fdt:SemanticInformation/><fdt:UpperRawValue/>"
        L"<fdt:LowerRange><fdt:StringData/><fdt:NumberData/></fdt:LowerRange></DtmDevice>",
        L"fdt:modifiedInDevice='1'");
    fdt12.GetTagFilter().FilterParameterDocument(text);
    EXPECT_EQ(Outline(text),
              "FDT (fdt:DtmDeviceType classificationId=actuator (fdt:DeviceIcon path=kept), DtmDevice ("
              "fdt:ChannelReference, BusInformation (MasterSlaveBus), fdt:LowerRange (fdt:NumberData)))");
    EXPECT_THAT(log.Text(), HasSubstr(R"(Removed element "SlaveAddress" from ParameterDocument)"));
}

TEST_F(FdtVersionTest, FiltersTheInformationDocument)
{
    // Here both icons have a category, so the first is kept and merely loses that attribute. The
    // classification is judged by its value: actuator stays in the test above, while drive is
    // removed here.
    std::wstring text = Fdt(L"DTMInformation",
                            L"<FDTVersion major='1' minor='2' release='1' build='0'/><DtmSchemaPaths/><DtmDeviceTypes>"
                            L"<fdt:DtmDeviceType classificationId='drive' deviceTypeInformationPath='p'>"
                            L"<fdt:BusCategories><fdt:BusCategory><fdt:PhysicalLayer/></fdt:BusCategory>"
                            L"</fdt:BusCategories><fdt:DeviceIcon deviceGraphicState='oem' path='first'/>"
                            L"<fdt:DeviceIcon deviceGraphicState='device'/><fdt:DtmDocuments/><fdt:DeviceBitmap/>"
                            L"<fdt:ClassificationIds/><fdt:DataSetFormats/><fdt:DeviceTypeVariants/>"
                            L"</fdt:DtmDeviceType></DtmDeviceTypes>");
    fdt12.GetTagFilter().FilterInformationDocument(text);
    EXPECT_EQ(Outline(text), "FDT (FDTVersion major=1 minor=2, DtmDeviceTypes (fdt:DtmDeviceType ("
                             "fdt:BusCategories (fdt:BusCategory), fdt:DeviceIcon path=first)))");
}

TEST_F(FdtVersionTest, TurnsNewStandardFunctionsIntoOrdinaryOnes)
{
    // The application id decides what happens. For fdtIdentify, fdtMainOperation and
    // fdtCalibration the element gets its ordinary name and the id becomes its label, whereas
    // fdtObserve stays a standard function. In the ordinary function at the end the fdtIdentify
    // entry is removed and its empty list remains. The printable flag of the calibration function
    // is renamed to printable and keeps its value.
    std::wstring text =
        Fdt(L"DTMFunctions",
            L"<StandardFunctions moduleId='1' resizableStandardFunction='0'>"
            L"<appId:ApplicationId applicationId='fdtIdentify'/>"
            L"<StandardFunctions><appId:ApplicationId applicationId='fdtMainOperation'/></StandardFunctions>"
            L"<StandardFunction fdt:name='n' printableStandardFunction='true'><Status/>"
            L"<appId:ApplicationId applicationId='fdtCalibration'/></StandardFunction>"
            L"<StandardFunction><appId:ApplicationId applicationId='fdtObserve'/></StandardFunction>"
            L"<Function><appId:FDTApplicationIds><appId:ApplicationId applicationId='fdtIdentify'/>"
            L"</appId:FDTApplicationIds></Function></StandardFunctions>",
            L"defaultFunctionId='2'");
    fdt12.GetTagFilter().FilterFunctionsDocument(text);
    // A group is no function: it keeps its flag under the old name.
    EXPECT_EQ(Outline(text), "FDT (Functions resizableStandardFunction=0 label=fdtIdentify ("
                             "Functions label=fdtMainOperation, "
                             "Function fdt:name=n label=fdtCalibration printable=true (Status), "
                             "StandardFunction (appId:ApplicationId applicationId=fdtObserve), "
                             "Function (appId:FDTApplicationIds)))");
    EXPECT_THAT(log.Text(), HasSubstr("with Functions from FunctionsDocument"));
}

} // namespace
