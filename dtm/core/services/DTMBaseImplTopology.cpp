// CDTMBaseImpl as IContainerServices: the other DTMs of the project.

#include "dtm/core/services/DTMBaseImpl.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "dtm/foundation/xml/XmlNodeValueEnumerator.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/text/Format.h"

#include <algorithm>

using com::Bstr;

namespace {

constexpr std::wstring_view kChildSystemTags = L"//DtmSystemTag/@systemTag";

std::vector<std::wstring> SelectValues(std::wstring_view document, std::wstring_view xpath)
{
    CXmlNodeValueEnumerator nodes;
    nodes.Load(document, xpath);
    std::vector<std::wstring> values;
    while (nodes.MoveNext()) {
        values.push_back(nodes.GetValue());
    }
    return values;
}

[[noreturn]] void ThrowRefusal(const CLocation& location, std::wstring_view method, HRESULT result)
{
    throw CBaseException(location, ErrorCode::FrameCallFailed, text::Format(L"IFdtTopology::%s hr=%d", method, result));
}

/// The protocols document of a DTM; empty when it does not hand out its parameters.
std::wstring ReadRequiredProtocols(const com::Ptr<IUnknown>& dtm)
{
    const auto parameters = com::QueryOptional<IDtmParameter>(dtm);
    Bstr document;
    if (!parameters || FAILED(parameters->GetParameters(Bstr(L"FDT").Get(), document.Put()))) {
        return {};
    }
    return CDeviceType(document.View(), nullptr).ExtractRequiredProtocols();
}

} // namespace

com::Ptr<IUnknown> CDTMBaseImpl::GetDTMForSystemTag(std::wstring_view systemTag)
{
    const CLocation location = Here();
    LogAs(GetTag(), LogLevel::LibraryTrace, location, L"");
    return com::GuardOr<com::Ptr<IUnknown>>(nullptr, [&]() -> com::Ptr<IUnknown> {
        VerifyCondition(DTMOutgoingCondition::Topology);
        const auto topology = m_frame->Query<IFdtTopology>();
        if (!topology) {
            return nullptr;
        }
        com::Ptr<IDtm> dtm;
        if (FAILED(topology->GetDtmForSystemTag(Bstr(systemTag).Get(), dtm.Put())) || !dtm) {
            LogAs(GetTag(), LogLevel::Warning, location, L"SystemTag not found!");
            return nullptr;
        }
        ++SystemTagDTMBalance;
        {
            const CAutoLock lock(m_lock);
            m_borrowed.emplace_back(systemTag);
        }
        return dtm;
    });
}

bool CDTMBaseImpl::ReleaseDTMForSystemTag(std::wstring_view systemTag)
{
    return ReleaseDTMForSystemTag(systemTag, m_frame->GetContainer());
}

bool CDTMBaseImpl::ReleaseDTMForSystemTag(std::wstring_view systemTag, const com::Ptr<IFdtContainer>& container)
{
    const CLocation location = Here();
    LogAs(GetTag(), LogLevel::LibraryTrace, location, L"");
    // Off the record before the frame is asked, so that a loan that has gone back already is not given back twice.
    bool lent = false;
    {
        const CAutoLock lock(m_lock);
        if (const auto loan = std::ranges::find(m_borrowed, systemTag); loan != m_borrowed.end()) {
            m_borrowed.erase(loan);
            lent = true;
        }
    }
    const bool released = lent && com::GuardOr(false, [&] {
                              VerifyCondition(DTMOutgoingCondition::Topology);
                              const auto topology = com::QueryOptional<IFdtTopology>(container);
                              VARIANT_BOOL answer = VARIANT_FALSE;
                              return topology &&
                                     SUCCEEDED(topology->ReleaseDtmForSystemTag(Bstr(systemTag).Get(), &answer)) &&
                                     answer == VARIANT_TRUE;
                          });
    if (released) {
        --SystemTagDTMBalance;
    } else {
        LogAs(GetTag(), LogLevel::Warning, location, L"ReleaseDTMForSystemTag failed!");
        if (lent) {
            const CAutoLock lock(m_lock);
            m_borrowed.emplace_back(systemTag);
        }
    }
    return released;
}

bool CDTMBaseImpl::IsProtocolRequired(std::wstring_view systemTag, std::wstring_view protocolId)
{
    const com::Ptr<IUnknown> child = GetDTMForSystemTag(systemTag);
    if (!child) {
        return false;
    }
    bool required = false;
    const auto search = [&] {
        const std::wstring protocols = ReadRequiredProtocols(child);
        if (protocols.empty()) {
            return;
        }
        LogAs(GetTag(), LogLevel::LibraryTrace, Here(), L"Required protocols of the child DTM", protocols);
        required = std::ranges::any_of(SelectValues(protocols, L"//fdt:BusCategory/@busCategory"), [&](const auto& id) {
            return CStringUtilities::Equals(id, protocolId, /*ignoreCase*/ true);
        });
    };
    CatchAndLog(L"", search, GetTag());
    ReleaseDTMForSystemTag(systemTag);
    return required;
}

std::vector<std::wstring> CDTMBaseImpl::GetLinkedDTMs(std::wstring_view systemTag, std::wstring_view channelPath)
{
    const CLocation location = Here();
    const std::wstring tag = GetTag();
    std::vector<std::wstring> linked;
    const auto list = [&] {
        const auto topology = m_frame->Query<IFdtTopology>();
        VerifyCondition(DTMOutgoingCondition::Topology);
        if (!topology) {
            LogAs(tag, LogLevel::Warning, location, L"Container application does not suppoert IFdtTopology");
            return;
        }
        Bstr children;
        const HRESULT result = topology->GetChildNodes(Bstr(systemTag).Get(), Bstr(channelPath).Get(), children.Put());
        if (FAILED(result)) {
            LogAs(tag, LogLevel::Warning, location, L"IFdtContainer::GetChildNodes failed!", text::ToString(result));
            return;
        }
        linked = SelectValues(children.View(), kChildSystemTags);
    };
    CatchAndLog(L"", list, tag);
    return linked;
}

struct CDTMBaseImpl::ChannelInTopology {
    com::Ptr<IFdtTopology> topology;
    Bstr path;
};

CDTMBaseImpl::ChannelInTopology CDTMBaseImpl::LocateChannel(std::wstring_view channelName) const
{
    VerifyCondition(DTMOutgoingCondition::Topology);
    ChannelInTopology channel{m_frame->Query<IFdtTopology>(), {}};
    if (!channel.topology) {
        throw CBaseException(Here(), ErrorCode::InterfaceNotSupported, L"IFdtTopology");
    }
    com::Check(FindChannelByName(channelName).As<IFdtChannel>()->GetChannelPath(channel.path.Put()));
    return channel;
}

std::vector<std::wstring> CDTMBaseImpl::GetChildren(std::wstring_view channelName)
{
    const CLocation location = Here();
    return PassOn(location, [&] {
        const auto [topology, path] = LocateChannel(channelName);
        Bstr children;
        const HRESULT result = topology->GetChildNodes(Bstr(GetSystemTag()).Get(), path.Get(), children.Put());
        if (FAILED(result)) {
            ThrowRefusal(location, L"GetChildren", result);
        }
        return SelectValues(children.View(), kChildSystemTags);
    });
}

std::wstring CDTMBaseImpl::CreateChild(std::wstring_view channelName, std::wstring_view deviceType)
{
    const CLocation location = Here();
    return PassOn(location, [&] {
        const auto [topology, path] = LocateChannel(channelName);
        Bstr systemTag;
        const HRESULT result = topology->CreateChild(Bstr(deviceType).Get(), path.Get(), systemTag.Put());
        if (FAILED(result) || systemTag.View().empty()) {
            ThrowRefusal(location, L"CreateChild", result);
        }
        return systemTag.Text();
    });
}

void CDTMBaseImpl::DeleteChild(std::wstring_view channelName, std::wstring_view systemTag)
{
    const CLocation location = Here();
    PassOn(location, [&] {
        const auto [topology, path] = LocateChannel(channelName);
        VARIANT_BOOL answer = VARIANT_FALSE;
        const HRESULT result = topology->DeleteChild(Bstr(systemTag).Get(), path.Get(), &answer);
        if (FAILED(result) || answer != VARIANT_TRUE) {
            ThrowRefusal(location, L"DeleteChild", result);
        }
    });
}
