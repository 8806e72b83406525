/*
 * Gives a provider a parent that is reached through a cookie in the global interface table (GIT),
 * so that a worker in another apartment gets a pointer it may use. The constructor registers the
 * bus before it initialises the provider, and the destructor terminates the provider before it
 * revokes the cookie. OnWorker runs work on a second thread while the calling one serves messages.
 */
#include "tests/dtm/fdt/CommunicationTest.h"

#include "dtm/foundation/threading/GIT.h"
#include "platform/com/Apartment.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"
#include "rig/common/Servers.h"

CommunicationTest::CommunicationTest() : bus(com::Make<OpenBusMaster>())
{
    // Calls between apartments need the FDT type library.
    [[maybe_unused]] static const bool registered = (rig::RegisterServer(rig::kStandInServer), true);
    m_parentCookie = GetGIT().RegisterInterface<IFdtCommunication>(bus.Get());
    host.status.state = DTMState::CommunicationSet;
    Initialize();
    provider->GetResponseBuffer().SetMessagePumping(true);
}

CommunicationTest::~CommunicationTest()
{
    host.calls.onCall = nullptr;
    if (provider) {
        provider->Terminate();
    }
    WithdrawParent();
}

void CommunicationTest::Initialize()
{
    provider->Initialize(&host.status, this);
}

void CommunicationTest::WithdrawParent()
{
    // Zeroing the cookie lets a test withdraw the parent early: the destructor's own call then
    // passes 0.
    GetGIT().RevokeInterface(std::exchange(m_parentCookie, 0));
}

com::Ptr<IFdtCommunication> CommunicationTest::GetParentCommunication()
{
    return GetGIT().GetInterface<IFdtCommunication>(m_parentCookie);
}

void CommunicationTest::OnWorker(const std::function<void()>& work, const std::function<void()>& meanwhile)
{
    std::exception_ptr failure;
    const Threading::ThreadInfo worker = Threading::StartThread([&] {
        const com::Apartment apartment;
        try {
            work();
        } catch (...) {
            // An exception that left the thread's function would end the process.
            failure = std::current_exception();
        }
    });
    if (meanwhile) {
        meanwhile();
    }
    Threading::WaitWithMessageLoop(worker.GetHandle());
    if (failure) {
        std::rethrow_exception(failure);
    }
}
