#include "rig/frame/Marker.h"

#include "interfaces/Protocol.h"
#include "platform/text/Numbers.h"

namespace rig {
namespace {

/// The views of both user interfaces are numbered up to 1000.
constexpr std::uint32_t kFirstViewId = 7777;

} // namespace

Marker::Marker()
{
    static std::uint32_t made = 0;
    m_viewId = std::to_wstring(kFirstViewId + made++);
    m_text = Notification{ToWire(NotificationKind::FreeView), m_viewId}.Text();
}

void Marker::Send(const Device& device) const
{
    Ask(device.Dtm(), &IDTMBaseServices::SetItem, L"FREEWINDOW", m_viewId);
}

bool Marker::IsAny(const Notification& notification)
{
    const std::optional<std::uint32_t> viewId = text::TryParseInteger<std::uint32_t>(notification.data);
    return notification.kind == ToWire(NotificationKind::FreeView) && viewId && *viewId >= kFirstViewId;
}

} // namespace rig
