#include "rig/engineer/Settler.h"

#include "rig/common/Ask.h"

#include <algorithm>
#include <functional>

namespace rig {
namespace {

constexpr wchar_t kQueueLimitItem[] = L"MaxNumberOfWorkerQueueItems";
constexpr wchar_t kUsualQueueLimit[] = L"20";

} // namespace

Settler::Settler(const Device& device) : m_device(device)
{
    static int created = 0;
    const std::wstring name = L"Settler" + std::to_wstring(++created);
    m_listener = com::Make<Listener>(L"Rig." + name);
    Ask(m_listener, &IDtmActiveXControl::Init, name, FunctionCall(kOnlineFunction), device.Dtm().Get());
}

Settler::~Settler()
{
    com::Guard([this] { Ask(m_listener, &IDtmActiveXControl::PrepareToRelease); });
}

void Settler::Settle()
{
    do {
        AwaitWorker(m_device);
    } while (AwaitNotifications() > 0);
}

std::size_t Settler::AwaitNotifications()
{
    Journal<Notification>& heard = m_listener->Notifications();
    m_marker.Send(m_device);
    heard.Await(m_marker.Text());
    // The markers of other settlers of the device come to this one too.
    const auto news = std::ranges::count_if(heard.Entries(), std::not_fn(&Marker::IsAny));
    heard.Clear();
    return static_cast<std::size_t>(news);
}

void AwaitWorker(const Device& device)
{
    // With a limit of 1 the queue takes a request only while it is empty. Once it has taken two, the worker has
    // begun on the first, and so has finished all that came before.
    const auto offer = [&device] {
        Ask(device.Dtm(), &IDTMBaseServices::SetItem, kQueueLimitItem, L"1");
        const bool taken = device.Session(ViewType::Offline, SessionCommand::QueuedNoOperation);
        Ask(device.Dtm(), &IDTMBaseServices::SetItem, kQueueLimitItem, kUsualQueueLimit);
        return taken;
    };
    int taken = 0;
    if (!PumpUntil([&] { return taken == 2 || (offer() && ++taken == 2); })) {
        throw std::runtime_error("The DTM did not work off its queue");
    }
}

} // namespace rig
