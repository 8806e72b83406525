#pragma once

#include "dtm/DeviceModel/commands/Transaction.h"

class CBitGroup;

/// Turns the applied values of a request's parameters into the bytes that the device expects.
class CCommandDataAssembler {
public:
    explicit CCommandDataAssembler(IVirtualMemory& parameters) : m_parameters(parameters) {}

    /// Appends to the output. Throws for a parameter that the set does not hold, rather than shift the fields behind
    /// it.
    void AssembleData(std::span<const CTransactionItem> items, CBinaryBuffer& output) const;

private:
    void AssembleDataForParameter(const CTransactionItem& item, const CPrimitiveParameter& parameter, CBitGroup& group,
                                  CBinaryBuffer& output) const;

    IVirtualMemory& m_parameters;
};
