#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"
#include "dtm/Profibus/channels/ChannelDocument.h"

#include <span>

class IProfibusModuleManager;

/// The actuator's fourteen process values, at their places in the module that has them all.
std::span<const ProcessValue> GetProcessValues();

/// Tells each module which parameters travel in its cyclic data, which the GSD file does not say.
class CProfibusChannelInitializer final : public IInitializer {
public:
    explicit CProfibusChannelInitializer(IProfibusModuleManager& modules) : m_modules(modules) {}

    /// A module that the GSD file lacks is passed over.
    void Initialize() override;

private:
    IProfibusModuleManager& m_modules;
};
