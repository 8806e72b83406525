#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"

#include "dtm/DeviceModel/commands/CommandAssembler.h"
#include "dtm/DeviceModel/commands/CommandSelector.h"

namespace {

/// Runs the work under the lock, and says whether it got to its end. Who asks the optimizer has no use for the reason.
bool TryLocked(const Threading::CCriticalSection& section, const auto& work) noexcept
{
    const CAutoLock lock(section);
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

CCommunicationOptimizer::CCommunicationOptimizer(const CCommandSelector& selector, const CCommandAssembler& assembler,
                                                 const IVirtualMemory& parameters,
                                                 const ICommandBasedCommunication* communication)
    : m_selector(selector), m_assembler(assembler), m_parameters(parameters), m_communication(communication)
{
}

void CCommunicationOptimizer::RemovePending(ParameterId id) noexcept
{
    const CAutoLock lock(m_lock);
    m_pending.erase(id);
}

void CCommunicationOptimizer::AddPending(ParameterId id) noexcept
{
    TryLocked(m_lock, [&] {
        if (m_parameters.Contains(id) && m_parameters.GetParameter(id)->GetKind() == ParameterKind::Primitive) {
            m_pending.insert(id);
        }
    });
}

bool CCommunicationOptimizer::RegisterRead(ParameterId id) noexcept
{
    bool needed = false;
    const bool registered = TryLocked(m_lock, [&] {
        for (const CTransactionItem& item : GetDeliveredItems(id)) {
            if (item.kind != ItemKind::Constant) {
                // What cannot be named cannot be known to be on its way.
                const auto delivered = ResolveItem(m_parameters, item);
                needed |= !delivered || m_pending.insert(*delivered).second;
            }
        }
    });
    return registered && needed;
}

void CCommunicationOptimizer::Reset() noexcept
{
    const CAutoLock lock(m_lock);
    m_pending.clear();
}

void CCommunicationOptimizer::ReleaseCommand(ParameterId id) noexcept
{
    TryLocked(m_lock, [&] {
        for (const CTransactionItem& item : GetDeliveredItems(id)) {
            if (const auto delivered = ResolveItem(m_parameters, item)) {
                m_pending.erase(*delivered);
            }
        }
    });
}

bool CCommunicationOptimizer::IsPending(ParameterId id) const noexcept
{
    const CAutoLock lock(m_lock);
    return m_pending.contains(id);
}

/// Throws for a parameter that has no read command.
std::span<const CTransactionItem> CCommunicationOptimizer::GetDeliveredItems(ParameterId id) const
{
    return m_assembler.GetResponseItems(m_communication
                                            ? m_communication->GetReadCommandIdentifier(id)
                                            : m_selector.GetCommandIdentifierForParameter(id, CommandDirection::Read));
}
