#include "dtm/DeviceModel/commands/Command.h"

#include <algorithm>

namespace {

auto* FindIn(auto& transactions, std::int32_t index)
{
    const auto found = std::ranges::find(transactions, index, &CTransaction::GetIndex);
    return found != transactions.end() ? &*found : nullptr;
}

} // namespace

CTransaction& CCommand::CreateTransaction()
{
    std::erase_if(m_transactions, [](const CTransaction& transaction) { return transaction.GetIndex() == 0; });
    return m_transactions.emplace_back(0);
}

CTransaction* CCommand::FindTransaction(std::int32_t index)
{
    return FindIn(m_transactions, index);
}

const CTransaction* CCommand::FindTransaction(std::int32_t index) const
{
    return FindIn(m_transactions, index);
}

std::span<const CTransactionItem> CCommand::GetRequestItems(std::int32_t transaction) const
{
    const CTransaction* found = FindTransaction(transaction);
    return found ? found->GetRequestItems() : std::span<const CTransactionItem>();
}

std::span<const CTransactionItem> CCommand::GetResponseItems(std::int32_t transaction) const
{
    const CTransaction* found = FindTransaction(transaction);
    return found ? found->GetResponseItems() : std::span<const CTransactionItem>();
}

void CCommand::AddWriteItem(ParameterId id, std::int32_t transaction, std::uint32_t bitMask, std::size_t byteCount)
{
    if (CTransaction* found = FindTransaction(transaction)) {
        found->AddRequestItem(
            {.parameterId = id, .bitMask = bitMask, .byteCount = static_cast<std::uint32_t>(byteCount)});
    }
}

void CCommand::AddReadItem(ParameterId id, std::int32_t transaction, std::uint32_t bitMask, std::size_t byteCount)
{
    if (CTransaction* found = FindTransaction(transaction)) {
        found->AddResponseItem(
            {.parameterId = id, .bitMask = bitMask, .byteCount = static_cast<std::uint32_t>(byteCount)});
    }
}
