// The documents in which the DTM says who it is, and which device it serves.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/core/product/Product.h"
#include "dtm/fdt/documents/DTMInformationDocument.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/system/Paths.h"

namespace {

// The DTM's own name, vendor and version are kept apart from the device's below, because one call
// takes the first group and another call the second. The template carries the same name, but a
// different version and date.
constexpr std::wstring_view kDtmName = L"Cardinetix DTM for Kestrovane PROFIBUS DP";
constexpr std::wstring_view kDtmVendor = L"Dravelton Corporation";
constexpr std::wstring_view kDtmVersion = L"1.2.0.0";
constexpr std::wstring_view kDeviceVendor = L"Dravelton";
// This is the device type number in decimal. The identification document writes the same number in
// hexadecimal: 0xF4C is 15 * 256 + 4 * 16 + 12 = 3916. The template holds both forms, so a new
// number has to be changed in every one of these places.
constexpr std::wstring_view kDeviceVersion = L"3916";
constexpr std::wstring_view kReleaseDate = L"2022-10-18";

// The template has exactly one device type, which is why index 0 is used for it. Its list of bus
// categories is empty here and gets its entry at run time.
constexpr std::wstring_view kInformationTemplate =
    L"<?xml version='1.0' encoding='UTF-16' ?>\n"
    L"<?xml-stylesheet type='text/xsl' href='DTMStyleSheet.xsl' ?>\n"
    L"<FDT xmlns='x-schema:DTMInformationSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:fdtappid='x-schema:FDTApplicationIdSchema.xml'>\n"
    L"\t<DtmInfo>\n"
    L"\t\t<FDTVersion major='1' minor='2' />\n"
    L"\t\t<fdt:VersionInformation name='Cardinetix DTM for Kestrovane PROFIBUS DP' version='1.1.0.14' "
    L"vendor='Dravelton' date='2022-09-27' />\n"
    L"\t\t<DtmDeviceTypes>\n"
    L"\t\t\t<fdt:DtmDeviceType xmlns:fdt='x-schema:FDTDataTypesSchema.xml' manufacturerId='48' deviceTypeId='3916' "
    L"classificationId='actuator' >\n"
    L"\n"
    L"\t\t\t\t<fdt:VersionInformation name='Kestrovane RV/JW Tandro' version='0xF4C' vendor='0x30' "
    L"date='2019-01-21' />\n"
    L"\t\t\t\t<fdt:SupportedLanguages>\t\t\t\t\t<fdt:LanguageId languageId='1033' />\n"
    L"\t\t\t\t</fdt:SupportedLanguages>\n"
    L"\t\t\t\t<fdt:BusCategories>\n"
    L"\t\t\t\t</fdt:BusCategories>\n"
    L"\t\t\t</fdt:DtmDeviceType>\n"
    L"\t\t</DtmDeviceTypes>\n"
    L"\t</DtmInfo>\n"
    L"</FDT>\n";

// The identification document is these two around the bus category.
constexpr std::wstring_view kIdentificationHead =
    L"<?xml version='1.0' ?>"
    L"         <FDT xmlns:DevId='x-schema:FDTProfibusDeviceTypeIdentSchema.xml' "
    L"xmlns:profibusident='x-schema:FDTProfibusIdentSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml' "
    L"xmlns:ident='x-schema:DTMIdentSchema.xml'>"
    L"         <DevId:DeviceIdentifications fdt:busCategory='";
// The text starts with the quote that closes the busCategory attribute left open by the head.
// Whatever is put between the two goes in unescaped, so it must hold no apostrophe and no markup.
constexpr std::wstring_view kIdentificationTail =
    L"'>"
    L"          <DevId:DeviceIdentification_DP profibusident:idDTMSupportLevel='genericSupport'>"
    L"          <DevId:IdBusProtocol profibusident:busProtocol='protocol_DP'/>"
    L"          <DevId:IdTypeID profibusident:identNumber='F4C'/>"
    L"          </DevId:DeviceIdentification_DP>"
    L"          </DevId:DeviceIdentifications>"
    L"          </FDT>";

} // namespace

void CDTMCoreImpl::Callback_FillInformationDocument(CDTMInformationDocument& document)
{
    // The template has to be loaded first, since the calls after it work on the elements it
    // brings.
    document.LoadTemplate(kInformationTemplate);
    document.SetFdtVersion(1, 2, 0, 0);
    document.SetVersionInformation(kDtmName, kDtmVendor, kDtmVersion, kReleaseDate);

    // If the device type cannot be had, the document keeps the DTM's version information and the
    // device part stays as the template has it.
    if (CDeviceType type; document.GetDeviceType(0, type)) {
        type.SetVersionInfo(Product::kDeviceTypeName, kDeviceVendor, kDeviceVersion, kReleaseDate);
        type.AddBusCategory(kProfibusDpV1Protocol, kProfibusDpV1ProtocolName, BusCategoryUsage::Required);
        type.SetDeviceTypeInformationFromFile(CombinePath(GetDtmDirectory(), Product::kGsdFile));
        type.AddDeviceIcon(std::nullopt, GetDeviceIconPath());
    }
}

// Both parameters are ignored, so each device type and each protocol asked for gets the same text.
std::wstring CDTMCoreImpl::Callback_GetDeviceIdentificationInformation(const CDeviceType&, std::wstring_view)
{
    std::wstring document(kIdentificationHead);
    document.append(kProfibusDpV1Protocol).append(kIdentificationTail);
    LogAs(Callback_GetTag(), LogLevel::Trace, L"CDTMCoreImpl::Callback_GetDeviceIdentificationInformation",
          L"DeviceIdentificationInformation", document);
    return document;
}
