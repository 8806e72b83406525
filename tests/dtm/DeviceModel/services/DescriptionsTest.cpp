/*
 * Puts values into an online and an offline set and compares the XML built from them: single
 * descriptions, the data of views, the observed parameters and the export document. Receive brings
 * in what the device sends, LoadOffline what a project holds, and SetEngineeringValue what a user
 * enters, with an empty answer when it is accepted. Outline turns XML into one short line, where
 * ## marks a text looked up by its key. The tests start from parameters 1 to 4 of the fixture: a
 * number, an enumeration, a set of bits and a string.
 */
#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/descriptions/ViewBuilder.h"
#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/ImageParameter.h"
#include "dtm/DeviceModel/parameters/references/IndexParameter.h"
#include "dtm/DeviceModel/ui/ObserveService.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "platform/text/Strings.h"
#include "tests/dtm/DeviceModel/services/ServicesTest.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/dtm/support/ImagesForTests.h"

#include <gmock/gmock.h>

#include <tuple>

namespace {

class DescriptionsTest : public ServicesTest {
protected:
    /// Attributes of a description, with "-" for one that it lacks.
    std::wstring Attributes(ParameterId id, std::initializer_list<std::wstring_view> names,
                            MemoryKey set = kOnlineMemory)
    {
        const xml::Node element = xml::Document::Parse(menu->GetParameterDescription(set, id)).Root();
        std::wstring values;
        for (const std::wstring_view name : names) {
            // The bar depends on the text so far, so the first attribute should not be empty: "1",
            // "" and "1" give "1||1", but "" and "5" give just "5".
            values += (values.empty() ? L"" : L"|") + element.Attribute(name, L"-");
        }
        return values;
    }

    std::string Children(ParameterId id) { return Outline(menu->GetParameterDescription(kOnlineMemory, id), L"/*/*"); }

    ParameterType TypeOf(ParameterId id)
    {
        // None of the expected types is -1, so a call that leaves the type unwritten fails the
        // comparison instead of passing by chance.
        auto type = static_cast<ParameterType>(-1);
        menu->GetParameterDescription(kOnlineMemory, id, &type);
        return type;
    }
};

TEST_F(DescriptionsTest, DescribesEachFamilyOfValues)
{
    EXPECT_EQ(
        Outline(menu->GetParameterDescription(kOnlineMemory, 1)),
        "ControlData tag=1 name=Speed label=##speed value=7 unit=##rpm dynamic=0 available=1 enabled=1 modified=0 "
        "parameterID=1 handling=ParameterHandlingBoth visible=1 valueType=EUInt8 min=0 max=100 editFormat=%u");
    EXPECT_EQ(Children(2), "ChoiceCollection (Choice caption=##slow tag=5, Choice caption=##fast tag=9)");
    EXPECT_EQ(Attributes(2, {L"value", L"selectedIndex"}), L"9|1");
    EXPECT_EQ(Children(3), "BitEnumeratorList (BitEnumerator label=##hot value=1 tooltip=##help status=failure, "
                           "BitEnumerator label=##wet value=4 tooltip= status=ok)");
    EXPECT_EQ(Attributes(4, {L"value", L"stringLength"}), L"ab|6");

    // Six octets are entered as hexadecimal digits, two to a byte, hence the length of 12.
    factory.CreateStringParameter(5, L"Octets", ValueType::OctetString, 6);
    EXPECT_EQ(Attributes(5, {L"stringLength"}), L"12");

    // Its own format reaches editFormat unchanged. The array below takes parameter 6 as the type
    // of its elements, so the four bytes received split into 0102 and FF00.
    Number(6, ValueType::UInt16).SetFormat(L"%5.2f");
    EXPECT_EQ(Attributes(6, {L"editFormat"}), L"%5.2f");
    factory.CreateValueArrayParameter(7, L"Array", 6, 2);
    Receive(7, L"0102FF00");
    EXPECT_EQ(Children(7),
              "FFValueArray elementType=EPrimitive valueType=EUInt16 "
              "(ArrayElement index=0 value=0102 description=, ArrayElement index=1 value=FF00 description=)");

    // Parameter 9 knows only the id 8 and draws its choices from this array. The tag of a choice
    // is the entry's index, 3, not its position in the list.
    memory.AddParameter(
        std::make_unique<CHARTIndexArray>(L"List", memory, 8, std::vector<ArrayElement>{{3, 1, L"third"}}), 8);
    auto index = std::make_unique<CIndex8Parameter>(L"Index", memory, 9);
    index->SetIndexArrayId(8);
    memory.AddParameter(std::move(index), 9);
    EXPECT_EQ(Children(9), "ChoiceCollection (Choice caption=##third tag=3)");

    GetLanguageSupport().SetText(L"picture", L"C:\\valve.bmp");
    memory.AddParameter(std::make_unique<CImageParameter>(L"Picture", memory, 10, L"picture"), 10);
    EXPECT_EQ(Attributes(10, {L"tag", L"imagePath", L"valueType"}), L"10|C:\\valve.bmp|-");

    using enum ParameterType;
    const std::pair<ParameterId, ParameterType> types[] = {{1, Numeric}, {2, Enumeration}, {3, BitEnumeration},
                                                           {4, String},  {7, ValueArray},  {9, Enumeration},
                                                           {10, Other}};
    for (const auto& [id, type] : types) {
        EXPECT_EQ(TypeOf(id), type) << id;
    }
    EXPECT_EQ(menu->GetParameterDescription(kOnlineMemory, 999), L"<ControlData />");
}

TEST_F(DescriptionsTest, AControlCharacterFromTheDeviceCannotSpoilTheDocumentNorBeWrittenBack)
{
    // The bytes are A, 01, B, 00, C and D. The text ends at the zero byte, which drops C and D,
    // and 01, which XML 1.0 cannot hold, appears as U+FFFD.
    Receive(4, L"410142004344");
    EXPECT_EQ(Attributes(4, {L"value"}), L"A\uFFFDB");
    // Were this entry accepted, the replacement character would take the place of the byte 01 that
    // the device really holds.
    EXPECT_NE(menu->SetEngineeringValue(kOnlineMemory, 4, L"A\uFFFDB"), L"");
}

TEST_F(DescriptionsTest, AFailedDescriptionIsLoggedUnderItsPlace)
{
    struct Failing : IParameterValidator {
        bool Check(const CPrimitiveParameter&, std::wstring&) override { throw std::runtime_error("no verdict"); }
        bool Fallback(const CPrimitiveParameter&) override { return false; }
    };
    Number(6, ValueType::UInt8).SetValidator(std::make_unique<Failing>());
    const LogWatch log;
    EXPECT_EQ(menu->GetParameterDescription(kOnlineMemory, 6), L"<ControlData />");
    // The raw literal ends at the first parenthesis that a quote follows, so the text sought stops
    // after the opening parenthesis and the rest of the log entry is not compared.
    EXPECT_THAT(log.Text(), testing::HasSubstr(R"(;1;"CParameterDescriptionBuilder::GetParameterDescription ()"));
}

TEST_F(DescriptionsTest, AnOnlineValueIsUnavailableWhenOldOrAwaited)
{
    CPrimitiveParameter& speed = ImagesOf(memory).GetParameterToChange(1);
    speed.InvalidateValue();
    EXPECT_EQ(Attributes(1, {L"available"}), L"0");
    Receive(1, L"08");
    EXPECT_EQ(Attributes(1, {L"available"}), L"1");

    // The age is that of what the set's owner learnt of the device, whenever the parameter last changed: a value that
    // only goes back in the set, as a discarded entry does, is as old as it was. The stand-in owner learns at a time
    // that the test chooses.
    knowledge.TakeOver();
    // Eleven seconds exceed the age limit in force until SetDescriptionBuilderOption sets another
    // one below.
    const auto past = CParameterBase::Now() - std::chrono::seconds(11);
    const std::tuple<CParameterBase::TimeStamp, CParameterBase::TimeStamp, const wchar_t*> ages[] = {
        {past, CParameterBase::Now(), L"0"},
        {CParameterBase::Now(), past, L"1"},
    };
    // The rows cross the two times: learnt long ago but changed now gives 0, learnt now but
    // changed long ago gives 1. The offline set gets the same change times and stays available in
    // both rows.
    for (const auto& [learnt, changed, available] : ages) {
        knowledge.Learnt(1, learnt);
        for (CVirtualMemory* set : {&memory, &offline}) {
            ImagesOf(*set).GetParameterToChange(1).SetChangeTime(changed);
        }
        EXPECT_EQ(Attributes(1, {L"available"}), available);
        EXPECT_EQ(Attributes(1, {L"available"}, kOfflineMemory), L"1");
    }
    // The last row left a fresh time behind. Without the old one the steps below would find the
    // value available whatever the handling or the limit.
    knowledge.Learnt(1, past);

    // A parameter that can only be written is available in spite of its age, with an empty value,
    // and stays open to entry.
    speed.SetHandling(ParameterHandling::Write);
    EXPECT_EQ(Attributes(1, {L"available", L"value", L"enabled"}), L"1||1");
    speed.SetHandling(ParameterHandling::Read);
    // With a limit of one hour the value learnt 11 seconds ago counts again and shows the 8
    // received above; being read-only, it is not enabled.
    menu->SetDescriptionBuilderOption(std::chrono::hours(1));
    EXPECT_EQ(Attributes(1, {L"available", L"value", L"enabled"}), L"1|8|0");
}

TEST_F(DescriptionsTest, ARefusedValueIsAnsweredWithItsReason)
{
    // 101 lies just above the range of 0 to 100. The reason goes to the caller alone: the set
    // keeps its 7, unmodified and without a semanticError.
    const std::wstring outOfRange = menu->SetEngineeringValue(kOfflineMemory, 1, L"101");
    EXPECT_NE(outOfRange, L"");
    EXPECT_EQ(Attributes(1, {L"semanticError", L"modified", L"value"}, kOfflineMemory), L"-|0|7");
    // Loading skips the check that an entry passes, so the set does hold 101 now. Its description
    // carries the same reason as the refusal, and modified stays 0 because a loaded value is no
    // edit.
    LoadOffline(1, 101);
    EXPECT_EQ(Attributes(1, {L"semanticError", L"modified"}, kOfflineMemory), outOfRange + L"|0");
    EXPECT_EQ(Attributes(1, {L"semanticError", L"value"}), L"-|7");

    EXPECT_EQ(menu->SetEngineeringValue(kOfflineMemory, 999, L"1"), L"The parameter does not exist.");
    EXPECT_EQ(services.log.Get().back(), L"Error(The parameter does not exist., ParameterID: 999)");
    // No set has the key 3. Setting a value turns that failure into a general answer, whereas
    // describing a parameter lets the exception through.
    EXPECT_EQ(menu->SetEngineeringValue(3, 1, L"1"), L"An error occurred while the value was being set.");
    EXPECT_THROW(menu->GetParameterDescription(3, 1), std::exception);
}

TEST_F(DescriptionsTest, ARefusedValueLeavesEverySetAsItWas)
{
    // A set with no owner of its own, as the DP user parameters have none: a byte whose range reaches below what it
    // holds, and an array that stores its first assignment before it finds the second one wrong.
    constexpr MemoryKey kOtherSet = 10;
    CVirtualMemory other{nullptr, services, L"Other", false};
    other.SetUIManager(&ui);
    // The notifications that the loop looks for are addressed to this control, so it has to be
    // registered first.
    other.RegisterControl(L"ui");
    sets.AddMemory(other, kOtherSet);
    // The range is cut to what an unsigned byte can hold, so the message for 200 names 0 to 127
    // and not -128.
    CParameterFactory(other, nullptr).CreateNumericParameterWithRange(1, L"Byte", ValueType::UInt8, -128, 127, 1, 60);
    CParameterFactory(other, nullptr).CreateNumericParameter(2, L"Element", ValueType::UInt16);
    // Two elements make 0 and 1 the valid indices. In "2;0:2222;9:0202;" element 0 is assigned
    // before index 9 fails, so the refusal has to take the first assignment back.
    CParameterFactory(other, nullptr).CreateValueArrayParameter(3, L"Array", 2, 2);

    const struct {
        MemoryKey set;
        ParameterId id;
        const wchar_t* refused;
        const wchar_t* message;
    } cases[] = {
        {kOfflineMemory, 1, L"101", L"The value must lie between 0 and 100."},
        {kOnlineMemory, 1, L"101", L"The value must lie between 0 and 100."},
        // What no write sends is refused before its range is judged.
        {kOnlineMemory, 2, L"7", L"The parameter can only be read."},
        {kOtherSet, 1, L"200", L"The value must lie between 0 and 127."},
        {kOtherSet, 3, L"2;0:2222;9:0202;", L"Invalid value string!"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.set << " " << row.refused);
        const CPrimitiveParameter& parameter = sets.GetMemory(row.set).GetPrimitiveParameter(row.id);
        const std::wstring before = parameter.GetEngineeringValue();
        // Empties the record, so that a notification found below belongs to this row.
        calls.Take();
        EXPECT_EQ(menu->SetEngineeringValue(row.set, row.id, row.refused), row.message);
        EXPECT_EQ(parameter.GetEngineeringValue(), before);
        // Compares the images of the whole set, not just this parameter: an edit left anywhere
        // would make Working differ from Main.
        EXPECT_EQ(parameter.GetMemory().GetBuffer(ValueImage::Main).ToHexString(),
                  parameter.GetMemory().GetBuffer(ValueImage::Working).ToHexString())
            << "a refused value is an edit";
        if (row.set == kOtherSet) {
            EXPECT_THAT(calls.Get(L"NotifyControl(ui, 100, "),
                        testing::Contains(L"NotifyControl(ui, 100, " + std::to_wstring(row.id) + L")"))
                << "the windows still show the refused value";
        }
    }
}

TEST_F(DescriptionsTest, ViewDataSkipsWhatItCannotDescribe)
{
    EXPECT_EQ(menu->SetEngineeringValue(kOfflineMemory, 1, L"50"), L"");
    // Three of the eight entries survive. The tags word and 999 and the missing tag lead to
    // nothing, and an icon flag of maybe drops its entry, for a parameter as for a method. The
    // last entry asks for the dataset and so shows the offline 50 within an online view.
    const std::wstring list = L"<ListOfControls><Control tag='1'/><Control tag='word'/><Control tag='999'/><Control/>"
                              L"<Control tag='2' showInstanceDatasetIcon='maybe'/><Control tag='Calibrate'/>"
                              L"<Control tag='Calibrate' showInstanceDatasetIcon='maybe'/>"
                              L"<Control tag='1' showInstanceDatasetIcon='1'/></ListOfControls>";
    const auto summary = [](const std::wstring& viewData) {
        const xml::Node root = xml::Document::Parse(viewData).Root();
        std::wstring line = root.Attribute(L"preEditActionFlag");
        for (const xml::Node& control : root.Elements()) {
            // A method has neither attribute: the default fills in the word method, and nothing
            // follows the slash.
            line += L" " + control.Attribute(L"tag") + L"=" + control.Attribute(L"value", L"method") + L"/" +
                    control.Attribute(L"enabled");
        }
        return line;
    };
    EXPECT_EQ(summary(menu->GetViewData(kOnlineMemory, list)), L"0 1=7/1 Calibrate=method/ 1=50/1");

    ImagesOf(memory).GetParameterToChange(1).SetPreEditAction(90, &operations);
    EXPECT_EQ(summary(menu->GetViewData(kOnlineMemory, list)).front(), L'1');
    menu->ExecutePreEditActions(kOnlineMemory, list);
    // The list names parameter 1 twice, and the action is expected twice as well.
    EXPECT_EQ(calls.Get(L"Calibrate").size(), 2u);
    EXPECT_EQ(menu->GetViewData(kOnlineMemory, L"<ListOfControls"), L"<ViewData />");

    menu->AddView({.viewId = 7});
    menu->AddParameterControl(1, {.readOnly = true});
    menu->AddParameterControl(2);
    menu->EndView();
    // The data of a menu view has no preEditActionFlag, so the line starts with a space. Parameter
    // 1 is disabled by readOnly alone; view 8 does not exist and yields nothing.
    EXPECT_EQ(summary(menu->GetViewData(user, L"ui", kOfflineMemory, 7)), L" 1=50/0 2=9/1");
    EXPECT_EQ(summary(menu->GetViewData(user, L"ui", kOfflineMemory, 8)), L"");
}

TEST_F(DescriptionsTest, AFailedViewDataIsReportedUnderItsRequest)
{
    CParameterDescriptionBuilder descriptions(&memory);
    const CViewBuilder views(descriptions, &memory, &operations, descriptions);
    // Both texts break off before their last bracket, so parsing fails. The two methods report
    // under the same name, which is why one expected text serves both.
    const std::function<std::wstring()> requests[] = {
        [&] { return views.GetViewData(L"<UILayoutDescription", 7); },
        [&] { return views.GetViewDataEx(L"<ListOfControls><Control tag='1'/></ListOfControls"); },
    };
    for (const auto& request : requests) {
        const LogWatch log;
        EXPECT_EQ(request(), L"<ViewData />");
        EXPECT_THAT(log.Text(), testing::HasSubstr("Error in GetViewData() (ViewBuilder:"));
    }
}

TEST_F(DescriptionsTest, AnElementHasOneValidator)
{
    const xml::Node element = xml::Document::Parse(L"<Control/>").Root();
    CSharedUITags::AddValidator(element, CSharedUITags::RangeKind::Integer, L"0", L"9");
    // Replaces the first validator in type and limits; otherwise two of them would stand under one
    // element.
    CSharedUITags::AddValidator(element, CSharedUITags::RangeKind::FloatingPoint, L"1", L"2.5");
    EXPECT_EQ(Outline(element), "Control (Validator type=numericRange_double min=1 max=2.5)");
}

TEST_F(DescriptionsTest, ObservedParametersAreListedOnce)
{
    CObserveService observe(sets, ui);
    for (const ParameterId id : {999, 1, 1, 2}) {
        observe.AddObservedParameter(id);
    }
    observe.RemoveObservedParameter(2);
    observe.RemoveObservedParameter(3);
    // Six calls were made but four notices are due: the repeated 1 and the removal of 3, which was
    // not observed, leave the list as it is. Parameter 999 does not exist and is missing from the
    // XML.
    EXPECT_EQ(calls.Get(L"NotifyAllControls(1700").size(), 4u);
    EXPECT_EQ(Outline(observe.GetObserveUIParams()),
              "ObserveUIParams (Parameter parameterID=1 name=Speed label=##speed unit=##rpm)");
}

class ExportTest : public ServicesTest {
protected:
    ExportTest()
    {
        document.LoadTemplate(
            L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
            L"<DtmDevice><ExportedVariables/></DtmDevice></FDT>");
    }

    // Adds to the ids that the exporter already has; nothing here removes earlier ones.
    void Export(std::initializer_list<ParameterId> ids)
    {
        for (const ParameterId id : ids) {
            exporter.AddExportedParameter(id);
        }
        exporter.WriteExportedParameters(document);
    }

    std::string Exported(std::wstring_view xpath) const { return Outline(document.GetXML(), xpath); }

    CExportServiceBase exporter{services, sets, offlineOwner};
    CDTMParameterDocumentImpl document;
};

TEST_F(ExportTest, WritesTheOfflineValuesAndLeavesTheSelectionAlone)
{
    Export({});
    // With nothing to export, even the empty ExportedVariables element of the template is gone.
    EXPECT_EQ(Exported(L"//DtmDevice"), "DtmDevice");

    LoadOffline(1, 101);
    CParameterFactory(offline, nullptr).CreateEnumParameter(5, L"Wide", ValueType::Enum16);
    // The ids 999 and 5 and the second 4 leave no trace in the values below; the others appear in
    // the order in which they were added.
    Export({4, 999, 5, 1, 4, 2, 3});
    EXPECT_EQ(sets.GetSelectedKey(), kOnlineMemory);
    // The loaded 101 is out of range, so the variable is marked invalid and carries 0 in its
    // place.
    EXPECT_EQ(Exported(L"//fdt:DtmVariable[@name='Speed']"),
              "fdt:DtmVariable name=Speed statusFlag=invalid ("
              "fdt:Value (fdt:Variant dataType=int byteLength=1 (fdt:NumberData number=0)), "
              "fdt:Unit (fdt:EnumeratorVariable (fdt:Variable (fdt:EnumeratorEntry index=1 name=##rpm))), "
              "fdt:Ranges (fdt:Range (fdt:LowerRange (fdt:NumberData number=0), "
              "fdt:UpperRange (fdt:NumberData number=100))), "
              "fdt:StatusInformation readAccess=1 writeAccess=0 (fdt:EnumeratorEntry index=0 name=))");
    // The bits hold 5, hot and wet together. No single entry has that number, so the name becomes
    // UNKNOWN_VALUE while the index keeps the 5.
    EXPECT_EQ(Exported(L"//ExportedVariables/fdt:DtmVariables[@name='DTM Variables']//fdt:Variant/*"),
              "fdt:StringData string=ab, fdt:NumberData number=0, "
              "fdt:EnumeratorVariable (fdt:Variable (fdt:EnumeratorEntry index=9 name=fast), fdt:EnumeratorEntries "
              "(fdt:EnumeratorEntry index=5 name=slow, fdt:EnumeratorEntry index=9 name=fast)), "
              "fdt:BitEnumeratorVariable (fdt:BitVariable (fdt:EnumeratorEntry index=5 name=UNKNOWN_VALUE), "
              "fdt:EnumeratorEntries (fdt:EnumeratorEntry index=1 name=hot, fdt:EnumeratorEntry index=4 name=wet))");
}

TEST_F(ExportTest, ReadsWritableVariablesIntoTheOfflineSetUntilOneFails)
{
    const auto enter = [&](std::initializer_list<std::pair<ParameterId, const wchar_t*>> values) {
        for (const auto& [id, value] : values) {
            menu->SetEngineeringValue(kOfflineMemory, id, value);
        }
    };
    const auto values = [](const IVirtualMemory& set) {
        std::wstring all;
        for (const ParameterId id : {1, 2, 3, 4}) {
            all += set.GetPrimitiveParameter(id).GetEngineeringValue().c_str();
        }
        return all;
    };
    enter({{1, L"50"}, {2, L"5"}, {3, L"1"}, {4, L"xy"}});
    Export({1, 2, 3, 4});
    enter({{1, L"20"}, {2, L"9"}, {3, L"4"}, {4, L"zz"}});
    const std::wstring online = values(memory);
    // The export wrote writeAccess=0, so this read changes nothing: 20, 9, 4 and zz stay as
    // entered.
    exporter.ReadExportedParameters(document);
    EXPECT_EQ(values(offline), L"2094zz");

    // A handle to the same document and not a copy: what is changed through it is seen by the next
    // ReadExportedParameters.
    const xml::Document dom = document.GetDocument();
    for (const xml::Node& access : dom.SelectAll(L"//@writeAccess")) {
        access.SetValue(true);
    }
    exporter.ReadExportedParameters(document);
    EXPECT_EQ(values(offline), L"5051xy");
    // The document tells the configuration: nothing of it is what the device holds.
    EXPECT_EQ(values(memory), online);

    const auto failure = [&] { return FailureOf([&] { exporter.ReadExportedParameters(document); }); };
    dom.SetValueAt(L"//fdt:DtmVariable/@name", L"Nobody");
    EXPECT_EQ(failure(), L"Unknown parameter: Nobody");
    // The name Nobody is still in place, yet another message comes: the unreadable flag is met
    // before the name is looked up.
    dom.SetValueAt(L"//@writeAccess", L"yes");
    EXPECT_EQ(failure(), L"A parameter could not be set.");
}

} // namespace
