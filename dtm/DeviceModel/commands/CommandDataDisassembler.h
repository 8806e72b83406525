#pragma once

#include "dtm/DeviceModel/commands/Transaction.h"

class ICommunication;

/// Takes a response apart and stores each field in its parameter.
class CCommandDataDisassembler {
public:
    CCommandDataDisassembler(IVirtualMemory& parameters, ICommunication& communication)
        : m_parameters(parameters), m_communication(communication)
    {
    }

    /// The response is hexadecimal text. Surplus bytes are ignored. When bytes are missing or a parameter is unknown it
    /// throws, and the fields before that one stay stored.
    void DisassembleData(std::span<CTransactionItem> items, std::wstring_view response) const;

private:
    class CReader;

    void DisassembleDataForParameter(const CTransactionItem& item, const CPrimitiveParameter& parameter,
                                     CReader& reader) const;

    IVirtualMemory& m_parameters;
    ICommunication& m_communication;
};
