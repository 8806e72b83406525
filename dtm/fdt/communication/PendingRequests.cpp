#include "dtm/fdt/communication/PendingRequests.h"

#include "dtm/foundation/text/StringUtilities.h"

namespace {

std::wstring KeyOf(std::wstring_view invokeId)
{
    return CStringUtilities::ToLower(invokeId);
}

} // namespace

void CPendingRequests::Add(const RequestItem& request)
{
    m_requests.insert_or_assign(KeyOf(request.GetInvokeId()), request);
}

std::optional<RequestItem> CPendingRequests::Take(std::wstring_view invokeId)
{
    auto entry = m_requests.extract(KeyOf(invokeId));
    return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}

std::optional<RequestItem> CPendingRequests::TakeUnlessKept(std::wstring_view invokeId)
{
    return IsKept(invokeId) ? m_requests.at(KeyOf(invokeId)) : Take(invokeId);
}

bool CPendingRequests::IsKept(std::wstring_view invokeId) const
{
    const auto entry = m_requests.find(KeyOf(invokeId));
    return entry != m_requests.end() && entry->second.IsKeptPending();
}

std::vector<RequestItem> CPendingRequests::TakeAll()
{
    std::vector<RequestItem> all;
    for (auto& [key, request] : m_requests) {
        all.push_back(std::move(request));
    }
    m_requests.clear();
    return all;
}
