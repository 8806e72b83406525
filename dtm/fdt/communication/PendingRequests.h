#pragma once

#include "dtm/fdt/communication/RequestItem.h"

#include <map>
#include <optional>
#include <vector>

/// The requests that the frame has yet to answer. The case of an invoke id does not count.
class CPendingRequests {
public:
    /// Takes the place of a request with the same invoke id.
    void Add(const RequestItem& request);
    std::optional<RequestItem> Take(std::wstring_view invokeId);
    /// The same, but of a request that is kept pending it gives a copy.
    std::optional<RequestItem> TakeUnlessKept(std::wstring_view invokeId);
    bool IsKept(std::wstring_view invokeId) const;
    std::vector<RequestItem> TakeAll();

private:
    std::map<std::wstring, RequestItem> m_requests;
};
