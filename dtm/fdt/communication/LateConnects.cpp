#include "dtm/fdt/communication/LateConnects.h"

#include "dtm/fdt/communication/ConnectionDocuments.h"
#include "dtm/fdt/communication/IdGenerator.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "dtm/foundation/threading/GIT.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace {

/// A frame that never answers would otherwise make them pile up, one for each attempt.
constexpr std::size_t kMostGivenUp = 16;

} // namespace

/// The parent is kept in the interface table, because the answer comes on another thread than the request.
class CLateConnects::Connect {
public:
    bool givenUp = false;

    Connect(std::wstring_view invokeId, IFdtCommunication& parent, DisconnectWriter disconnect)
        : m_invokeId(CStringUtilities::ToLower(invokeId)),
          m_parent(GetGIT().RegisterInterface(&parent)),
          m_disconnect(std::move(disconnect))
    {
    }

    Connect(Connect&& other) noexcept
        : givenUp(other.givenUp),
          m_invokeId(std::move(other.m_invokeId)),
          m_parent(std::exchange(other.m_parent, 0)),
          m_disconnect(std::move(other.m_disconnect))
    {
    }

    Connect& operator=(Connect&& other) noexcept
    {
        GetGIT().RevokeInterface(std::exchange(m_parent, std::exchange(other.m_parent, 0)));
        givenUp = other.givenUp;
        m_invokeId = std::move(other.m_invokeId);
        m_disconnect = std::move(other.m_disconnect);
        return *this;
    }

    ~Connect() { GetGIT().RevokeInterface(m_parent); }

    bool Is(std::wstring_view invokeId) const { return m_invokeId == CStringUtilities::ToLower(invokeId); }
    /// After it has been moved away.
    bool IsEmpty() const { return m_parent == 0; }

    /// Needs no answer: whatever the frame says to it, nobody listens.
    void Close(std::wstring_view reference) const
    {
        const auto parent = GetGIT().GetInterface<IFdtCommunication>(m_parent);
        if (!parent) {
            return;
        }
        VARIANT_BOOL taken = VARIANT_FALSE;
        const HRESULT result = parent->DisconnectRequest(com::Bstr(CIdGenerator::NewGuidText()).Get(),
                                                         com::Bstr(m_disconnect(reference)).Get(), &taken);
        if (FAILED(result) || taken != VARIANT_TRUE) {
            parent->Abort(com::Bstr(BuildAbortDocument(reference)).Get());
        }
    }

private:
    std::wstring m_invokeId;
    DWORD m_parent;
    DisconnectWriter m_disconnect;
};

CLateConnects::CLateConnects() = default;

CLateConnects::~CLateConnects() = default;

void CLateConnects::Expect(std::wstring_view invokeId, IFdtCommunication& parent, DisconnectWriter disconnect)
{
    Connect connect(invokeId, parent, std::move(disconnect));
    const std::scoped_lock lock(m_mutex);
    m_connects.push_back(std::move(connect));
}

template <class Test>
std::vector<CLateConnects::Connect> CLateConnects::Take(Test test)
{
    // They let go of the parent when they go, and that may call out: not under the lock.
    std::vector<Connect> taken;
    const std::scoped_lock lock(m_mutex);
    for (Connect& connect : m_connects) {
        if (test(std::as_const(connect))) {
            taken.push_back(std::move(connect));
        }
    }
    std::erase_if(m_connects, [](const Connect& connect) { return connect.IsEmpty(); });
    return taken;
}

void CLateConnects::Forget(std::wstring_view invokeId)
{
    Take([&](const Connect& connect) { return connect.Is(invokeId); });
}

void CLateConnects::GiveUp(std::wstring_view invokeId)
{
    std::size_t givenUp = 0;
    {
        const std::scoped_lock lock(m_mutex);
        for (Connect& connect : m_connects) {
            connect.givenUp = connect.givenUp || connect.Is(invokeId);
            givenUp += connect.givenUp ? 1 : 0;
        }
    }
    // The oldest go first.
    Take([&](const Connect& connect) { return connect.givenUp && givenUp-- > kMostGivenUp; });
}

bool CLateConnects::Close(std::wstring_view invokeId, std::wstring_view response)
{
    const std::vector<Connect> late = Take([&](const Connect& connect) { return connect.Is(invokeId); });
    if (late.empty()) {
        return false;
    }
    if (const std::wstring reference = ExtractCommunicationReference(response); !reference.empty()) {
        const CLocation location = Here();
        Log(LogLevel::Warning, location, L"Closing a connection whose connect nobody waits for any more", response);
        CatchAndLog(location, [&] { late.front().Close(reference); });
    }
    return true;
}

void CLateConnects::OnConnectResponse(std::wstring_view invokeId, std::wstring_view response)
{
    Close(invokeId, response);
}

void CLateConnects::OnConnectResponse2(std::wstring_view invokeId, std::wstring_view, std::wstring_view response)
{
    Close(invokeId, response);
}
