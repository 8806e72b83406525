#include "dtm/fdt/channel/ChannelBase.h"

#include "dtm/fdt/documents/Schemas.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/ChannelCallbackBase.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IPersistenceManager.h"
#include "dtm/ports/IRepository.h"
#include "platform/com/Bstr.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

/// The channels of all DTMs in the process. A DTM's own collection does not know those that it has replaced.
struct LivingChannels {
    std::mutex mutex;
    std::set<CChannelBase*> channels;
};

LivingChannels& GetLivingChannels()
{
    static LivingChannels living;
    return living;
}

} // namespace

CChannelBase::CChannelBase(std::wstring_view className, std::wstring_view defaultKey, CXMLLoader& schemas)
    : m_className(className),
      m_defaultKey(defaultKey),
      m_protocols(LoadXml(std::wstring(kProtocolsDocumentHead).append(kProtocolsDocumentTail))),
      m_schemas(schemas)
{
}

CChannelBase::~CChannelBase()
{
    auto& [mutex, channels] = GetLivingChannels();
    const std::scoped_lock lock(mutex);
    channels.erase(this);
}

void CChannelBase::Attach(IDTMHost& dtm, CChannelCallbackBase* callback)
{
    auto& [mutex, channels] = GetLivingChannels();
    const std::scoped_lock lock(mutex);
    channels.insert(this);
    m_dtm = &dtm;
    m_callback = callback;
}

void CChannelBase::DetachAll(const IDTMHost& dtm) noexcept
{
    auto& [mutex, channels] = GetLivingChannels();
    const std::scoped_lock lock(mutex);
    for (CChannelBase* channel : channels) {
        if (channel->m_dtm == &dtm) {
            channel->m_dtm = nullptr;
            channel->m_callback = nullptr;
        }
    }
}

IDTMHost& CChannelBase::Dtm() const
{
    if (!m_dtm) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_dtm;
}

void CChannelBase::VerifyCondition(DTMCondition condition) const
{
    Dtm().GetStatus().VerifyCondition(condition);
}

STDMETHODIMP CChannelBase::GetChannelModes(unsigned long* modes)
{
    return com::Guard([&] { com::Out(modes) = GetChannelKind(); });
}

STDMETHODIMP CChannelBase::GetChannelId(BSTR* channelId)
{
    return AnswerText(L"GetChannelId", channelId, [&] { return m_id; });
}

STDMETHODIMP CChannelBase::SetChannelId(BSTR channelId)
{
    Try(L"SetChannelId", [&] {
        const std::wstring_view id = com::View(channelId);
        if (id == m_id) {
            return;
        }
        if (!m_id.empty()) {
            Warn(L"SetChannelId", L"Channel ID ignored. Already set!", id);
            return;
        }
        m_id = id;
        OnIdAssigned();
    });
    return S_OK;
}

STDMETHODIMP CChannelBase::GetChannelTag(BSTR* tag)
{
    return AnswerText(L"GetChannelTag", tag, [&] { return GetProperty(kChannelTag, m_defaultKey); });
}

STDMETHODIMP CChannelBase::GetChannelPath(BSTR* path)
{
    return AnswerText(L"GetChannelPath", path, [&] {
        VerifyCondition(DTMCondition::FdtChannel);
        return JoinXPath(Dtm().GetStatus().GetSystemTag(), m_id);
    });
}

STDMETHODIMP CChannelBase::GetSupportedProtocolsXML(BSTR* document)
{
    return com::Guard([&] {
        BSTR& result = com::Out(document);
        if (!HasProtocols()) {
            return ResultOf(ErrorCode::NotInitialized);
        }
        const CLocation method = L"GetSupportedProtocolsXML";
        const std::wstring text = m_protocols.Xml();
        // The frame gets the document whatever the check finds.
        Try(method, [&] { m_schemas.Validate(CLocation(FullName(method), method.Source()).Text(), text); });
        result = com::Bstr(text).Detach();
        return S_OK;
    });
}

STDMETHODIMP CChannelBase::AddSupportedProtocol(BSTR busCategory, BSTR busCategoryName)
{
    Try(L"AddSupportedProtocol", [&] {
        m_protocols.Select(L"//fdt:BusCategories")
            .AddElement(L"fdt:BusCategory",
                        {{L"busCategory", com::View(busCategory)}, {L"busCategoryName", com::View(busCategoryName)}})
            .AddElement(L"fdt:CommunicationTypeEntry",
                        {{L"communicationType", RequirementToString(Requirement::Supported)}});
    });
    return S_OK;
}

bool CChannelBase::HasProtocols() const
{
    return static_cast<bool>(m_protocols.Select(L"//fdt:BusCategory"));
}

bool CChannelBase::IsProtocolSupported(std::wstring_view protocolId) const
{
    return std::ranges::any_of(m_protocols.SelectAll(L"//@busCategory"),
                               [&](const xml::Node& id) { return text::EqualsIgnoreCase(id.GetValue(), protocolId); });
}

IRepository& CChannelBase::Repository() const
{
    return Dtm().GetPersistenceManager().GetRepository();
}

void CChannelBase::SetProperty(const ChannelAttribute& attribute, std::wstring_view value,
                               std::wstring_view protocolKey) const
{
    Repository().SetItem(MakeChannelPropertyKey(m_id, attribute, protocolKey), com::Variant(value));
}

std::optional<std::wstring> CChannelBase::FindProperty(const ChannelAttribute& attribute,
                                                       std::wstring_view protocolKey) const
{
    const auto value = Repository().FindItem(MakeChannelPropertyKey(m_id, attribute, protocolKey));
    return value ? std::optional(value->ToText()) : std::nullopt;
}

std::wstring CChannelBase::GetProperty(const ChannelAttribute& attribute, std::wstring_view protocolKey) const
{
    return Repository().GetItem(MakeChannelPropertyKey(m_id, attribute, protocolKey)).ToText();
}

void CChannelBase::VerifyAcceptable(const CLocation& idCheck, std::wstring_view protocolId, const xml::Node& document,
                                    std::wstring_view text) const
{
    if (kChannelId.Read(document) != m_id) {
        throw CBaseException(idCheck, ErrorCode::InvalidXmlFormat, text);
    }
    const std::wstring method = FullName(L"SetChannelParameters");
    const CLocation location(method);
    if (m_callback && !m_callback->AcceptChannelParameters(m_id, protocolId, text)) {
        throw CBaseException(location, ErrorCode::ChannelParametersNotAccepted, m_id);
    }
    if (!IsProtocolSupported(protocolId)) {
        throw CBaseException(location, ErrorCode::ProtocolNotSupported, protocolId);
    }
}

FrameChange CChannelBase::ChangeByFrame(const CLocation& location, const std::function<void()>& change) const
{
    return Dtm().ChangeByFrame(location, [&] {
        change();
        return true;
    });
}

HRESULT CChannelBase::AnswerChange(const CLocation& method, VARIANT_BOOL* result,
                                   const std::function<std::wstring()>& refusal,
                                   const std::function<FrameChange()>& adopt) const noexcept
{
    return AnswerFlag(method, result, [&] {
        std::optional<FrameChange> change;
        Try(method, [&] { change = adopt(); });
        const bool accepted = change == FrameChange::Taken;
        if (!accepted && change != FrameChange::NotLocked && IsAttached()) {
            Dtm().GetNotification().SignalError(refusal());
        }
        return accepted;
    });
}

bool CChannelBase::Try(const CLocation& method, const std::function<void()>& work) const noexcept
{
    return com::GuardOr(false, [&] {
        const std::wstring name = FullName(method);
        return CatchAndLog(CLocation(name, method.Source()), work, LogName());
    });
}

HRESULT CChannelBase::AnswerText(const CLocation& method, BSTR* result,
                                 const std::function<std::wstring()>& work) const noexcept
{
    return com::Guard([&] {
        BSTR& answer = com::Out(result);
        std::wstring text;
        Try(method, [&] { text = work(); });
        answer = com::Bstr(text).Detach();
    });
}

HRESULT CChannelBase::AnswerFlag(const CLocation& method, VARIANT_BOOL* result,
                                 const std::function<bool()>& work) const noexcept
{
    return com::Guard([&] {
        VARIANT_BOOL& answer = com::Out(result);
        Try(method, [&] { answer = com::ToVariantBool(work()); });
    });
}

void CChannelBase::Warn(const CLocation& method, std::wstring_view message, std::wstring_view details) const
{
    LogAs(LogName(), LogLevel::Warning, CLocation(FullName(method), method.Source()), message, details);
}

void CChannelBase::WarnProtocolNotSupported(const CLocation& method, std::wstring_view protocolId) const
{
    Warn(method, L"Protocol is not supported. Did you forget to call AddSupportedProtocol()?", protocolId);
}

std::wstring CChannelBase::LogName() const
{
    return m_dtm ? m_dtm->GetStatus().GetTag() : std::wstring();
}

std::wstring CChannelBase::FullName(const CLocation& method) const
{
    return std::wstring(m_className).append(L"::").append(method.Function());
}
