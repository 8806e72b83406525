#pragma once

#include "dtm/DeviceModel/commands/CommandDataAssembler.h"
#include "dtm/DeviceModel/commands/CommandDataDisassembler.h"
#include "dtm/DeviceModel/commands/CommandIdentifier.h"
#include "dtm/DeviceModel/commands/CommandStore.h"

/// Holds the commands, and moves values between their data, which is hexadecimal text, and the selected parameter set.
/// A command that is unknown, or has no items in the direction asked for, has no data.
class CCommandAssembler {
public:
    CCommandAssembler(IVirtualMemory& parameters, ICommonServices& services, ICommunication& communication);

    void AddCommand(std::unique_ptr<CCommand> command, CommandId id) { m_store.AddCommand(std::move(command), id); }
    CCommand* GetCommand(CommandId id) const { return m_store.GetCommand(id); }
    std::span<const CTransactionItem> GetRequestItems(const CCommandIdentifier& identifier) const;
    std::span<const CTransactionItem> GetResponseItems(const CCommandIdentifier& identifier) const;

    std::wstring AssembleRequest(CommandId id, std::int32_t transaction) const;
    void DisassembleResponse(const CCommandIdentifier& identifier, std::wstring_view response);
    /// For a read that will not be served: marks all that it would have delivered as not valid in `set`, which need not
    /// be the selected one, and announces that.
    void InvalidateResponseParameters(const CCommandIdentifier& identifier, IVirtualMemory& set) const;

private:
    CTransaction* FindTransaction(const CCommandIdentifier& identifier) const;

    CCommandStore m_store;
    CCommandDataAssembler m_assembler;
    CCommandDataDisassembler m_disassembler;
};
