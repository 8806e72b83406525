#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"

class COperations;
class ICommonServices;
class IVirtualMemory;

/// The base of a table that fills one parameter set.
class CParameterInitializerBase : public IInitializer {
public:
    CParameterInitializerBase(IVirtualMemory& memory, ICommonServices* services, COperations* operations)
        : m_memory(memory), m_services(services), m_operations(operations)
    {
    }

protected:
    IVirtualMemory& m_memory;
    ICommonServices* const m_services;
    COperations* const m_operations;
};
