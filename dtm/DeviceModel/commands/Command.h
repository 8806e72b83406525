#pragma once

#include "dtm/DeviceModel/commands/Transaction.h"

/// One kind of exchange that the device understands. A bus adds the addressing in a derived class.
class CCommand {
public:
    explicit CCommand(std::wstring name) : m_name(std::move(name)) {}
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;
    virtual ~CCommand() = default;

    const std::wstring& GetName() const { return m_name; }

    /// Starts transaction 0 afresh.
    CTransaction& CreateTransaction();
    CTransaction* FindTransaction(std::int32_t index);
    const CTransaction* FindTransaction(std::int32_t index) const;

    /// A transaction that the command does not have has no items, and takes none.
    std::span<const CTransactionItem> GetRequestItems(std::int32_t transaction = 0) const;
    std::span<const CTransactionItem> GetResponseItems(std::int32_t transaction = 0) const;
    bool HasRequestItems(std::int32_t transaction) const { return !GetRequestItems(transaction).empty(); }
    bool HasResponseItems(std::int32_t transaction) const { return !GetResponseItems(transaction).empty(); }
    void AddWriteItem(ParameterId id, std::int32_t transaction = 0, std::uint32_t bitMask = 0,
                      std::size_t byteCount = 0);
    void AddReadItem(ParameterId id, std::int32_t transaction = 0, std::uint32_t bitMask = 0,
                     std::size_t byteCount = 0);

private:
    const std::wstring m_name;
    std::vector<CTransaction> m_transactions;
};
