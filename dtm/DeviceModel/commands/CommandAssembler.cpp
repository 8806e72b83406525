#include "dtm/DeviceModel/commands/CommandAssembler.h"

#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

namespace {

constexpr std::size_t kUsualRequestSize = 100;

} // namespace

CCommandAssembler::CCommandAssembler(IVirtualMemory& parameters, ICommonServices& services,
                                     ICommunication& communication)
    : m_store(services), m_assembler(parameters), m_disassembler(parameters, communication)
{
}

CTransaction* CCommandAssembler::FindTransaction(const CCommandIdentifier& identifier) const
{
    CCommand* command = GetCommand(identifier.commandId);
    return command ? command->FindTransaction(identifier.transactionIndex) : nullptr;
}

std::span<const CTransactionItem> CCommandAssembler::GetRequestItems(const CCommandIdentifier& identifier) const
{
    const CTransaction* transaction = FindTransaction(identifier);
    return transaction ? transaction->GetRequestItems() : std::span<const CTransactionItem>();
}

std::span<const CTransactionItem> CCommandAssembler::GetResponseItems(const CCommandIdentifier& identifier) const
{
    const CTransaction* transaction = FindTransaction(identifier);
    return transaction ? transaction->GetResponseItems() : std::span<const CTransactionItem>();
}

std::wstring CCommandAssembler::AssembleRequest(CommandId id, std::int32_t transaction) const
{
    const CCommand* command = GetCommand(id);
    if (!command || !command->HasRequestItems(transaction)) {
        return {};
    }
    CBinaryBuffer request(kUsualRequestSize);
    m_assembler.AssembleData(command->GetRequestItems(transaction), request);
    return request.ToHexString();
}

void CCommandAssembler::DisassembleResponse(const CCommandIdentifier& identifier, std::wstring_view response)
{
    CTransaction* transaction = FindTransaction(identifier);
    if (transaction && !transaction->GetResponseItems().empty()) {
        m_disassembler.DisassembleData(transaction->GetResponseItems(), response);
    }
}

void CCommandAssembler::InvalidateResponseParameters(const CCommandIdentifier& identifier, IVirtualMemory& set) const
{
    for (const CTransactionItem& item : GetResponseItems(identifier)) {
        if (const auto id = ResolveItem(set, item)) {
            set.ForgetDeviceValue(*id);
            set.NotifyChange(ParameterEvent::ValueSet, *id);
        }
    }
}
