#include "dtm/DeviceModel/storage/PersistenceService.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDTMNotification.h"
#include "platform/text/Hex.h"

#include <utility>

namespace {

constexpr std::uint32_t kDataVersion = 1;

constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0'?>\t\t\t <DeviceModel version='0'>\t\t\t <OnlineData/>\t\t\t <OfflineData/>\t\t\t "
    L"<TestData/>\t\t\t <AdditionalData/>\t\t\t </DeviceModel>";
constexpr std::wstring_view kOnlineData = L"//OnlineData";
constexpr std::wstring_view kOfflineData = L"//OfflineData";

std::vector<std::uint8_t> BytesOf(const xml::Node& stored)
{
    auto bytes = text::FromHex(stored.Text());
    if (!bytes) {
        text::ThrowParseFailure(text::ParseFailure::Format);
    }
    return std::move(*bytes);
}

} // namespace

CPersistenceService::CPersistenceService(ICommonServices& services, CParameters& parameters,
                                         COfflineSetOwner& offlineSet, COnlineSetOwner& online, IDTMNotification& dtm)
    : m_services(services), m_parameters(parameters), m_offlineSet(offlineSet), m_online(online), m_dtm(dtm)
{
}

IAdditionalData* CPersistenceService::GetAdditionalData(const std::wstring& name) const
{
    const auto found = m_additional.find(name);
    return found != m_additional.end() ? found->second : nullptr;
}

std::wstring CPersistenceService::WriteToXML() const
{
    try {
        // Asked before the sets' lock is taken, for the owner's lock comes first.
        const bool setChanged = m_offlineSet.IsImageChangedSinceStored();
        const AdditionalTexts additional = AdditionalData();
        std::wstring written = Written(additional);
        const CAutoLock lock(m_parameters.GetLock());
        if (m_refused) {
            if (!setChanged && additional == m_refused->additional) {
                return m_refused->stored;
            }
            m_refused.reset();
        }
        return written;
    } catch (...) {
        ReportFailure(L"PERSISTENCE_SERVICE_ERROR_SAVING_DATA", L"Error during saving Device Model data.");
        return {};
    }
}

std::wstring CPersistenceService::Written(const AdditionalTexts& additional) const
{
    const xml::Document document = LoadXml(kTemplate, kValidate);
    document.Root().SetAttribute(L"version", kDataVersion);
    // The owner of the offline set answers for it whole: during an upload the set of its start.
    document.Select(kOfflineData).SetText(text::ToHex(m_offlineSet.StoredImage().GetData()));
    {
        const CAutoLock lock(m_parameters.GetLock());
        document.Select(kOnlineData).SetText(text::ToHex(m_online.StoredImage()));
    }
    const xml::Node parent = document.Select(L"//AdditionalData");
    for (const auto& [name, text] : additional) {
        parent.AddElement(name, {{name, text}});
    }
    return document.Xml();
}

void CPersistenceService::ReadFromXML(std::wstring_view xml)
{
    try {
        const xml::Document document = LoadXml(xml, kValidate);
        const std::wstring version =
            CXMLUtilities::GetAttributeValue(document, L"/DeviceModel", L"version", kMustExist);
        if (CConversions::to_ulong(version) != kDataVersion) {
            ReportFailure(L"PERSISTENCE_SERVICE_ERROR_DATA_VERSION_MISMATCH",
                          L"Error during loading Device Model data: data version mismatch or invalid data!");
            return KeepRefused(xml);
        }
        ReadImages(document);
        ReadAdditionalData(document);
        ResetModified();
        const CAutoLock lock(m_parameters.GetLock());
        m_refused.reset();
    } catch (...) {
        ReportFailure(L"PERSISTENCE_SERVICE_ERROR_LOADING_DATA", L"Error during loading Device Model data.");
        KeepRefused(xml);
    }
}

void CPersistenceService::KeepRefused(std::wstring_view xml) noexcept
{
    // Until the device model has values of its own, those stored are the only ones that the user has: a change of
    // anything else, the tag alone, must not store the defaults over them. The set that the DTM holds in their place
    // is what the project holds from now on, until the user changes it.
    try {
        Refused refused{std::wstring(xml), AdditionalData()};
        m_offlineSet.MarkStored();
        const CAutoLock lock(m_parameters.GetLock());
        m_refused = std::move(refused);
    } catch (...) {
        const CAutoLock lock(m_parameters.GetLock());
        m_refused.reset();
    }
}

bool CPersistenceService::KeepsUnreadText() const
{
    const CAutoLock lock(m_parameters.GetLock());
    return m_refused.has_value();
}

void CPersistenceService::DropUnreadText()
{
    const CAutoLock lock(m_parameters.GetLock());
    m_refused.reset();
}

void CPersistenceService::ReadImages(const xml::Document& document)
{
    // Both are read before either set takes its image, so that a project that cannot be read loads nothing.
    const std::vector<std::uint8_t> offline = BytesOf(document.Select(kOfflineData));
    const std::vector<std::uint8_t> online = BytesOf(document.Select(kOnlineData));
    // Not under the sets' lock: the offline set's owner takes its own lock first.
    // The parameters keep their offsets into the image, so it must never become shorter.
    m_offlineSet.LoadImage([&](CBinaryBuffer& image) { image.Write(offline, 0); });
    m_online.Load(online);
    ResetModified();
}

CPersistenceService::AdditionalTexts CPersistenceService::AdditionalData() const
{
    AdditionalTexts texts;
    PassOn(Here(), [&] {
        for (const auto& [name, item] : m_additional) {
            texts.emplace(name, item->ToString());
        }
    });
    return texts;
}

void CPersistenceService::ReadAdditionalData(const xml::Document& document) const
{
    PassOn(Here(), [&] {
        for (const auto& [name, item] : m_additional) {
            if (const xml::Node element = document.Select(L"//" + name)) {
                item->FromString(element.Attribute(name));
            }
        }
    });
}

bool CPersistenceService::IsModified() const
{
    return m_offlineSet.IsImageChangedSinceStored();
}

void CPersistenceService::ResetModified()
{
    m_offlineSet.MarkStored();
}

void CPersistenceService::ReportFailure(const wchar_t* messageKey, const wchar_t* logText) const
{
    m_services.GetLogger().Log(ModelLogLevel::Error, logText, {});
    m_dtm.SignalError(GetLanguageText(messageKey));
}
