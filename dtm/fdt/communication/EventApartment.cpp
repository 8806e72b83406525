#include "dtm/fdt/communication/EventApartment.h"

#include "dtm/foundation/errors/Catch.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Apartment.h"
#include "platform/com/Error.h"
#include "platform/com/Object.h"
#include "platform/thread/Event.h"
#include "platform/thread/MessageWait.h"

#include <array>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>

/// Owns what its work touches, as the work may still run after its caller has stopped waiting and gone.
struct CEventApartment::Request {
    std::function<void()> work;
    Threading::CEvent done{Threading::kManualReset};

    /// Guards the three below.
    std::mutex mutex;
    /// Its caller has stopped waiting: the work must not begin any more, and what it makes is nobody's.
    bool abandoned = false;
    bool ran = false;
    std::exception_ptr failure;
};

struct CEventApartment::Hold::State {
    std::mutex mutex;
    /// The holds that live; the thread stays while there is one.
    int holds = 0;
    bool running = false;
    std::deque<std::shared_ptr<Request>> requests;
    /// Something for the thread to do, or to find out.
    Threading::CEvent wake{Threading::kAutoReset};
    /// The interfaces that the thread's keeper holds registered.
    std::vector<IID> kept;
};

namespace {

/// Every interface that a sink answers for, and so every one that the frame may ask a sink's stub for.
const std::array kSinkInterfaces = {IID_IUnknown, IID_IDispatch, __uuidof(IFdtCommunicationEvents),
                                    __uuidof(IFdtCommunicationEvents2)};

/// Stands for the sinks with the system, and is never called.
class CInterfaceKeeper final : public com::Object<com::Dual<IFdtCommunicationEvents, kFdtLibrary>,
                                                  com::Dual<IFdtCommunicationEvents2, kFdtLibrary>> {
public:
    STDMETHODIMP OnAbort(BSTR) override { return E_UNEXPECTED; }
    STDMETHODIMP OnConnectResponse(BSTR, BSTR) override { return E_UNEXPECTED; }
    STDMETHODIMP OnConnectResponse2(BSTR, BSTR, BSTR) override { return E_UNEXPECTED; }
    STDMETHODIMP OnDisconnectResponse(BSTR, BSTR) override { return E_UNEXPECTED; }
    STDMETHODIMP OnTransactionResponse(BSTR, BSTR) override { return E_UNEXPECTED; }
};

/// A marshalled object, whose marshal data goes with the stream unless someone takes the stream: marshal data that
/// nobody unmarshals would keep the object for good.
struct MarshalledStream {
    ~MarshalledStream()
    {
        if (stream) {
            constexpr LARGE_INTEGER kStart{};
            stream->Seek(kStart, STREAM_SEEK_SET, nullptr);
            CoReleaseMarshalData(stream.Get());
        }
    }

    com::Ptr<IStream> stream;
};

} // namespace

class CEventApartment::Keepers {
public:
    /// Inside the apartment.
    explicit Keepers(Hold::State& state)
    {
        CatchAndLog(L"CCommunicationProvider::StartEventThread", [&] {
            m_keeper = com::Make<CInterfaceKeeper>().As<IUnknown>();
            std::vector<IID> kept;
            for (const IID& interfaceId : kSinkInterfaces) {
                // Held by the system until it is disconnected, whoever else comes and goes.
                com::Ptr<IStream> stream;
                com::Check(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
                com::Check(CoMarshalInterface(stream.Get(), interfaceId, m_keeper.Get(), MSHCTX_INPROC, nullptr,
                                              MSHLFLAGS_TABLESTRONG));
                kept.push_back(interfaceId);
            }
            const std::scoped_lock lock(state.mutex);
            state.kept = std::move(kept);
        });
    }
    Keepers(const Keepers&) = delete;
    Keepers& operator=(const Keepers&) = delete;

    /// No sink lives by now. Disconnecting lets the marshalled keeper go without waiting for calls, where
    /// releasing its marshal data would wait.
    ~Keepers()
    {
        if (m_keeper) {
            CoDisconnectObject(m_keeper.Get(), 0);
        }
    }

private:
    com::Ptr<IUnknown> m_keeper;
};

CEventApartment::Hold::Hold(std::shared_ptr<State> state) : m_state(std::move(state))
{
    const std::scoped_lock lock(m_state->mutex);
    ++m_state->holds;
}

CEventApartment::Hold::~Hold()
{
    if (!m_state) {
        return;
    }
    bool last = false;
    {
        const std::scoped_lock lock(m_state->mutex);
        last = --m_state->holds == 0;
    }
    if (last) {
        m_state->wake.Set();
    }
}

CEventApartment::CEventApartment(ThreadStarter start)
    : m_start(std::move(start)), m_state(std::make_shared<Hold::State>())
{
}

const std::shared_ptr<CEventApartment>& CEventApartment::OfProcess()
{
    static const auto apartment = std::make_shared<CEventApartment>();
    return apartment;
}

CEventApartment::Hold CEventApartment::Enter(std::uint32_t timeoutMs)
{
    Hold hold(m_state);
    Call([] {}, timeoutMs);
    return hold;
}

com::Ptr<IStream> CEventApartment::Marshal(IUnknown* object, const IID& interfaceId, std::uint32_t timeoutMs)
{
    const auto marshalled = std::make_shared<MarshalledStream>();
    Call(
        [marshalled, held = com::Ptr<IUnknown>(object), interfaceId] {
            com::Check(CoMarshalInterThreadInterfaceInStream(interfaceId, held.Get(), marshalled->stream.Put()));
        },
        timeoutMs);
    return std::move(marshalled->stream);
}

std::vector<IID> CEventApartment::KeptInterfaces() const
{
    const std::scoped_lock lock(m_state->mutex);
    return m_state->kept;
}

// The log knows the start of a sink and its apartment by the provider's names for them.

void CEventApartment::Call(std::function<void()> work, std::uint32_t timeoutMs)
{
    const CLocation location = L"CCommunicationProvider::StartEventThread";
    const auto request = std::make_shared<Request>(std::move(work));
    {
        // Until it is served, so that the thread does not end before.
        const Hold hold(m_state);
        bool started = true;
        {
            const std::scoped_lock lock(m_state->mutex);
            if (!m_state->running) {
                started = CatchAndLog(location, [&] { std::ignore = m_start([state = m_state] { Run(state); }); });
                m_state->running = started;
            }
            if (started) {
                m_state->requests.push_back(request);
            }
        }
        if (started) {
            m_state->wake.Set();
            // This may be the frame's thread, which must go on serving calls.
            Threading::WaitWithMessageLoop(request->done.GetHandle(), timeoutMs);
        }
    }
    // Never waits for work that has begun: the thread of the apartment may hang in the system.
    const std::scoped_lock lock(request->mutex);
    request->abandoned = true;
    if (!request->ran) {
        throw CBaseException(location, ErrorCode::ThreadCreationFailed);
    }
    if (request->failure) {
        std::rethrow_exception(request->failure);
    }
}

void CEventApartment::Run(const std::shared_ptr<Hold::State>& state)
{
    const com::Apartment apartment(std::nothrow, COINIT_MULTITHREADED);
    std::optional<Keepers> keepers;
    if (apartment.IsEntered()) {
        keepers.emplace(*state);
    }
    for (;;) {
        state->wake.Wait();
        std::deque<std::shared_ptr<Request>> requests;
        {
            const std::scoped_lock lock(state->mutex);
            requests.swap(state->requests);
            if (requests.empty() && state->holds == 0) {
                state->running = false;
                state->kept.clear();
                return;
            }
        }
        for (const std::shared_ptr<Request>& request : requests) {
            Serve(*request, apartment.IsEntered());
        }
    }
}

void CEventApartment::Serve(Request& request, bool inApartment)
{
    bool begins = false;
    {
        const std::scoped_lock lock(request.mutex);
        begins = !request.abandoned && inApartment;
    }
    // An apartment that the thread cannot join is no reason to keep its caller waiting.
    if (begins) {
        std::exception_ptr failure;
        try {
            request.work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::scoped_lock lock(request.mutex);
        request.ran = true;
        request.failure = failure;
    }
    request.done.Set();
}
