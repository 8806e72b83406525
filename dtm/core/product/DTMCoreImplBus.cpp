// The slave on its bus: tag, address, modules and channels, as the frame reads and changes them.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/product/ProfibusExportService.h"
#include "dtm/fdt/documents/DTMParameterDocument.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLComparer.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

namespace {

/// The order of slots and attributes does not count. What cannot be compared differs.
bool IsSameConfiguration(std::wstring_view first, std::wstring_view second)
{
    return first == second || com::GuardOr(false, [&] {
               const xml::Node a = LoadXml(first).Select(L"DPV0Configuration");
               const xml::Node b = LoadXml(second).Select(L"DPV0Configuration");
               return a && b && CXMLComparer::Compare(a, b);
           });
}

/// As much of a text as a message can quote on one line.
std::wstring Quoted(std::wstring_view text)
{
    constexpr std::size_t kLineLength = 64;
    if (text.size() <= kLineLength) {
        return std::wstring(text);
    }
    // Never half of a pair of surrogates.
    const bool pairCut = text[kLineLength - 1] >= L'\xD800' && text[kLineLength - 1] < L'\xDC00';
    std::wstring quoted;
    quoted.reserve(kLineLength + 1);
    return quoted.append(text.substr(0, kLineLength - (pairCut ? 1 : 0))).append(L"\x2026");
}

} // namespace

// ---- The parameter document -----------------------------------------------------------------------------------------

void CDTMCoreImpl::Callback_FillParameterDocument(CDTMParameterDocument& document)
{
    if (CProfibusExportService* const service = FindExportService()) {
        service->WriteChannelsToParameterDocument(document.GetDocument());
        service->WriteExportedParameters(document);
    }
    document.UpdateBusInformation(m_busInfo.Get());
}

bool CDTMCoreImpl::Callback_SetParameters(CDTMParameterDocument& document)
{
    const CLocation location = Here();
    // The document is read into a copy, so that one which is refused changes nothing.
    const std::wstring tag = document.GetTag();
    const CMasterSlaveBusInfo current = m_busInfo.Get();
    CMasterSlaveBusInfo offered = current;
    document.WriteTo(offered);
    // The address that it replaces may be one that no slave has, or none. Handed back as it was, it still waits for
    // the frame's, and the rest of the document may change all the same.
    const std::optional<std::uint8_t> address =
        offered.HasSameBusAddress(current) ? offered.FindSlaveAddress() : offered.GetSlaveAddress();
    const bool moved = address != current.FindSlaveAddress();
    bool changed = tag != m_tag.GetValue() || moved;

    // The part is judged first, and under no hold: the manager may tell the frame why it refuses one. Its values are
    // taken only with the rest of the document, so that one that is refused has changed nothing, not even for a moment.
    const std::wstring& part = offered.GetBusMasterConfigurationPart();
    CProfibusExportService* const service = FindExportService();
    std::optional<CAcceptedBmcp> newPart;
    if (service && part != current.GetBusMasterConfigurationPart()) {
        newPart = service->JudgeBMCP(part);
        if (!newPart) {
            throw CBaseException(location, ErrorCode::NotSpecified);
        }
        changed = true;
    }
    const auto change = [&] {
        if (newPart) {
            service->AdoptBMCP(*newPart);
        }
        m_tag.SetValue(tag);
        m_busInfo.Update([&](CMasterSlaveBusInfo& info) {
            // Reading leaves the modified flag alone; the setters mark a new address or part, so that it is stored.
            if (address) {
                info.SetBusAddress(*address);
            }
            info.SetBusMasterConfigurationPart(part);
            document.WriteTo(info);
        });
        // Another station is another device. The connection that stands is ended; the next one forgets the old
        // station's values and checks the new one.
        if (moved) {
            m_slaveMoved = true;
        }
    };
    // A transfer that runs would store one station's values under another's address, or report as done a download
    // that the new address never got. The owner of the offline set knows whether one runs, and lets none begin until
    // the address has changed.
    COfflineSetOwner* const offlineSet = m_deviceModel->GetOfflineSetOwner();
    if (!moved || !offlineSet) {
        change();
    } else if (!offlineSet->UnlessTransferring(change)) {
        throw CBaseException(location, GetLanguageText(L"BUS_ADDRESS_DURING_TRANSFER"));
    }
    return changed;
}

bool CDTMCoreImpl::AcceptChannelParameters(std::wstring_view, std::wstring_view, std::wstring_view document)
{
    // Throws for a text that is not XML.
    LoadXml(document);
    return true;
}

// ---- The module configuration ---------------------------------------------------------------------------------------

HRESULT CDTMCoreImpl::_GetModuleConfiguration(BSTR* configuration)
{
    return AnswerText(Here(), configuration, [&] { return ExportService().GetModuleConfigurationXml(); });
}

HRESULT CDTMCoreImpl::_GetSlotLayoutDescription(BSTR configuration, BSTR* layout)
{
    return AnswerText(Here(), layout,
                      [&] { return ExportService().GetSlotLayoutDescription(com::Text(configuration)); });
}

HRESULT CDTMCoreImpl::_SetModuleConfiguration(BSTR configuration, VARIANT_BOOL* accepted)
{
    const CLocation location = Here();
    return AnswerFlag(location, accepted, [&] {
        // The modules held are no change, which any user may send back.
        const std::wstring offered = com::Text(configuration);
        if (IsSameConfiguration(m_moduleConfiguration.GetValue(), offered)) {
            return true;
        }
        // Another module is another data set, as a parameter document of the frame is: the user's right and the lock
        // come before the modules change, and without them nothing does.
        bool applied = false;
        ChangeByFrame(location, [&] {
            // The modules decide which records and channels a transfer moves, and what a transfer's end stores as the
            // device's set: none may change under one, and none begins before they have changed.
            const auto select = [&] {
                applied = ApplyModuleConfiguration(offered);
                if (applied) {
                    m_moduleConfiguration.SetValue(offered);
                }
            };
            COfflineSetOwner* const offlineSet = m_deviceModel->GetOfflineSetOwner();
            if (!offlineSet) {
                select();
            } else if (!offlineSet->UnlessTransferring(select)) {
                const CBaseException refusal(location, GetLanguageText(L"MODULES_DURING_TRANSFER"));
                GetNotification().SignalError(refusal.GetMessageText());
                LogException(refusal, Callback_GetTag());
                return false;
            }
            if (applied) {
                ExportService().UpdateProcessChannels(ChannelProperties::StoredOrEmpty);
                m_busInfo.SetBusMasterConfigurationPart(ExportService().CreateBMCPBinHex());
            }
            return applied;
        });
        return applied;
    });
}

bool CDTMCoreImpl::ApplyModuleConfiguration(const std::wstring& configuration)
{
    CProfibusExportService* const service = FindExportService();
    return service && service->SetModuleConfigurationXml(configuration);
}

void CDTMCoreImpl::RestoreModuleConfiguration(const std::wstring& configuration)
{
    CProfibusExportService* const service = FindExportService();
    // Leaving Running applies it twice, and the second time the channels built the first time may be protected. Such a
    // channel refuses every configuration, the one that it was built for too, which is still the one in use.
    const bool held = service && service->IsModuleConfigurationProtected();
    // One that cannot even be read is refused as one that does not fit: the channels are built all the same.
    bool applied = false;
    Try(Here(), [&] { applied = ApplyModuleConfiguration(configuration); });
    if (!applied) {
        GetLogger().LogText(L"Persistent module configuration data does not match with GSD information.");
    }
    if (!service) {
        return;
    }
    // The stored part wins: it holds the user parameters that the frame has set. One that is refused, or one of another
    // device, would go to the frame and be stored again, and the master could not use it: the part of the modules takes
    // its place.
    const CMasterSlaveBusInfo bus = m_busInfo.Get();
    const std::wstring stored = bus.GetBusMasterConfigurationPart();
    const std::wstring built = service->CreateBMCPBinHex();
    if (stored != built && (stored.empty() || !service->UpdateBMCP(stored, BmcpSource::Stored))) {
        m_busInfo.SetBusMasterConfigurationPart(built);
        // An item that cannot say which slave it is has been reported as such. One that can, held its part as well.
        if (!stored.empty() || bus.HoldsBusAddress()) {
            ReportStoredData(Here(), L"The stored busmaster configuration part was refused. The part built from the "
                                     L"modules is used.");
        }
    }
    // One that cannot be used is as good as none: the channels are built as for a data set that has lost it.
    const bool usable = applied || held;
    service->UpdateProcessChannels(usable ? ChannelProperties::StoredOrEmpty : ChannelProperties::StoredOrDefaults);
    if (!usable) {
        TellOfUnusableModules();
        // The frame's next configuration is compared with the one in use, not with the one refused.
        RefreshModuleConfiguration();
    }
}

void CDTMCoreImpl::TellOfUnusableModules()
{
    ReportStoredData(Here(), L"The stored module configuration cannot be used. The channels are built for the "
                             L"modules in use.");
}

void CDTMCoreImpl::Callback_OnLibraryNotification(LibraryNotification notification)
{
    if (notification == LibraryNotification::EndImport) {
        MendStoredTag();
        TellOfAMissingBusAddress();
    } else if (notification == LibraryNotification::BeginExport) {
        RefreshModuleConfiguration();
    }
}

void CDTMCoreImpl::MendStoredTag()
{
    // The frame finds the tag in every document of the DTM, and none with such a character could be read.
    const std::wstring stored = m_tag.GetValue();
    const std::wstring mended = ToDocumentText(stored);
    if (mended == stored) {
        return;
    }
    m_tag.SetValue(mended);
    ReportStoredData(Here(),
                     L"The stored tag held characters that no document can carry. It reads now: " + Quoted(mended));
}

void CDTMCoreImpl::TellOfAMissingBusAddress()
{
    // Only a stored item can leave the set-up's address without one.
    const CMasterSlaveBusInfo bus = m_busInfo.Get();
    if (m_isSetUp && !bus.HoldsBusAddress()) {
        ReportStoredData(Here(), L"The stored bus address cannot be read. " + bus.WhyNoSlaveAddress() +
                                     L" until the frame gives one.");
    }
}

void CDTMCoreImpl::ReportStoredData(const CLocation& location, const std::wstring& message)
{
    // The tag names the record's logger, and a record of a line's worth is what the log can show.
    LogAs(Quoted(m_tag.GetValue()), LogLevel::Warning, location, message);
    GetNotification().SignalError(message);
}

void CDTMCoreImpl::RefreshModuleConfiguration()
{
    const CProfibusExportService* const service = FindExportService();
    m_moduleConfiguration.SetValue(service ? service->GetModuleConfigurationXml() : std::wstring());
}
