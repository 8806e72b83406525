#pragma once

#include "dtm/DeviceModel/commands/Transaction.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "platform/thread/Locks.h"

#include <set>

/// Knows which parameters the queued and running reads will deliver, so that the device is not asked twice for the same
/// data. Any thread may call it, and it never throws.
class ICommunicationOptimizer {
public:
    virtual ~ICommunicationOptimizer() = default;
    virtual void RemovePending(ParameterId id) noexcept = 0;
    /// Only a parameter of the selected set that has a value becomes pending.
    virtual void AddPending(ParameterId id) noexcept = 0;
    /// Makes all that the parameter's read command delivers pending. True when the read has to run, because some of it
    /// was not pending yet; false also when the parameter has no read command.
    virtual bool RegisterRead(ParameterId id) noexcept = 0;
    virtual void Reset() noexcept = 0;
    /// Undoes RegisterRead.
    virtual void ReleaseCommand(ParameterId id) noexcept = 0;
    virtual bool IsPending(ParameterId id) const noexcept = 0;
};

/// The optimizer for command-based communication.
class CCommunicationOptimizer final : public ICommunicationOptimizer {
public:
    /// With a communication, it is that which chooses the read commands, and not the selector.
    CCommunicationOptimizer(const CCommandSelector& selector, const CCommandAssembler& assembler,
                            const IVirtualMemory& parameters, const ICommandBasedCommunication* communication);

    void RemovePending(ParameterId id) noexcept override;
    void AddPending(ParameterId id) noexcept override;
    bool RegisterRead(ParameterId id) noexcept override;
    void Reset() noexcept override;
    void ReleaseCommand(ParameterId id) noexcept override;
    bool IsPending(ParameterId id) const noexcept override;

private:
    std::span<const CTransactionItem> GetDeliveredItems(ParameterId id) const;

    const CCommandSelector& m_selector;
    const CCommandAssembler& m_assembler;
    const IVirtualMemory& m_parameters;
    const ICommandBasedCommunication* const m_communication;
    mutable Threading::CCriticalSection m_lock;
    std::set<ParameterId> m_pending;
};
