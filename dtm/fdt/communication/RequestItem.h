#pragma once

#include <string>
#include <string_view>

enum class RequestKind { Connect, Disconnect, Transaction, Any };

/// One request to the parent channel and, once it has ended, its answer. It also serves as the pattern with which a
/// caller says what it waits for.
class RequestItem {
public:
    RequestItem() = default;
    /// With `keepPending` the request may be answered more than once.
    RequestItem(RequestKind kind, std::wstring_view invokeId, std::wstring_view request = {}, bool keepPending = false);

    void SetResponse(std::wstring_view response);
    /// Ends the request without an answer.
    void SetAborted();

    RequestKind GetKind() const { return m_kind; }
    const std::wstring& GetInvokeId() const { return m_invokeId; }
    const std::wstring& GetRequest() const { return m_request; }
    const std::wstring& GetResponse() const { return m_response; }
    bool IsAnswered() const { return m_answered; }
    bool IsAborted() const { return m_aborted; }
    bool IsKeptPending() const { return m_keepPending; }

    /// A pattern asks for its invoke id or for its kind; one with neither takes anything.
    bool Matches(const RequestItem& pattern) const;

private:
    std::wstring m_request;
    std::wstring m_response;
    std::wstring m_invokeId;
    bool m_aborted = false;
    bool m_answered = false;
    RequestKind m_kind = RequestKind::Any;
    bool m_keepPending = false;
};
