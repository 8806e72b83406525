#include "dtm/fdt/communication/RequestItem.h"

RequestItem::RequestItem(RequestKind kind, std::wstring_view invokeId, std::wstring_view request, bool keepPending)
    : m_request(request), m_invokeId(invokeId), m_kind(kind), m_keepPending(keepPending)
{
}

void RequestItem::SetResponse(std::wstring_view response)
{
    m_response = response;
    m_answered = true;
    m_aborted = false;
}

void RequestItem::SetAborted()
{
    m_response.clear();
    m_answered = true;
    m_aborted = true;
}

bool RequestItem::Matches(const RequestItem& pattern) const
{
    const bool asksForId = !pattern.m_invokeId.empty();
    const bool asksForKind = pattern.m_kind != RequestKind::Any;
    return (!asksForId && !asksForKind) || (asksForId && pattern.m_invokeId == m_invokeId) ||
           (asksForKind && pattern.m_kind == m_kind);
}
