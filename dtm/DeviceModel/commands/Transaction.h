#pragma once

#include "dtm/DeviceModel/parameters/references/ParameterReference.h"

#include <optional>
#include <vector>

enum class ItemKind : std::uint8_t { Parameter, Constant, ElementReference };

/// One field in the data of a request or a response. Its fields are narrow: every instance has hundreds of items.
struct CTransactionItem {
    ItemKind kind = ItemKind::Parameter;
    /// The byte that a constant sends, or that last arrived in its place.
    std::uint8_t constant = 0;
    /// For an element reference, where its index path starts.
    ParameterId parameterId = 0;
    /// 0 for a whole value. Otherwise the bits that the value takes in a group of bytes that it shares with its
    /// neighbours.
    std::uint32_t bitMask = 0;
    /// The size of that group; 0 for as many bytes as the mask reaches into.
    std::uint32_t byteCount = 0;
    std::vector<IndexEntry> indexPath = {};
};

/// The id of the parameter whose value the item carries. None for a constant, and for a reference that does not end at
/// a parameter with a value.
std::optional<ParameterId> ResolveItem(const IVirtualMemory& memory, const CTransactionItem& item);

/// One exchange of a command: the items of its request and of its response, each in wire order.
class CTransaction {
public:
    explicit CTransaction(std::int32_t index) : m_index(index) {}

    std::int32_t GetIndex() const { return m_index; }
    void AddRequestItem(CTransactionItem item) { m_requestItems.push_back(std::move(item)); }
    void AddResponseItem(CTransactionItem item) { m_responseItems.push_back(std::move(item)); }
    std::span<const CTransactionItem> GetRequestItems() const { return m_requestItems; }
    std::span<const CTransactionItem> GetResponseItems() const { return m_responseItems; }
    std::span<CTransactionItem> GetResponseItems() { return m_responseItems; }

private:
    std::int32_t m_index;
    std::vector<CTransactionItem> m_requestItems;
    std::vector<CTransactionItem> m_responseItems;
};
