#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"

class CMethodEnvironment;

/// The base of a table of device methods.
class CMethodInitializerBase : public IInitializer {
public:
    explicit CMethodInitializerBase(CMethodEnvironment& environment) : m_environment(environment) {}

    void Initialize() override {}

protected:
    CMethodEnvironment& m_environment;
};

/// The actuator's table of device methods, of which it has none.
class CMethodInitializer final : public CMethodInitializerBase {
public:
    using CMethodInitializerBase::CMethodInitializerBase;
};
