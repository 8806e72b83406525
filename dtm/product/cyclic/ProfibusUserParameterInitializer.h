#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"

class ICommonServices;
class IProfibusModuleManager;
class IVirtualMemory;

/// Creates the DP user parameters, with which a master parameterises the actuator, and records the order of their
/// bytes.
class CProfibusUserParameterInitializer final : public IInitializer {
public:
    CProfibusUserParameterInitializer(IProfibusModuleManager& modules, ICommonServices& services,
                                      IVirtualMemory& memory)
        : m_modules(modules), m_services(services), m_memory(memory)
    {
    }

    void Initialize() override;

private:
    IProfibusModuleManager& m_modules;
    ICommonServices& m_services;
    IVirtualMemory& m_memory;
};
