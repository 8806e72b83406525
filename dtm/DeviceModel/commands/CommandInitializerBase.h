#pragma once

#include "dtm/DeviceModel/common/IInitializer.h"

class CCommandAssembler;
class CCommandSelector;

/// The base of a table of commands.
class CCommandInitializerBase : public IInitializer {
public:
    CCommandInitializerBase(CCommandAssembler& assembler, CCommandSelector& selector)
        : m_assembler(assembler), m_selector(selector)
    {
    }

    void Initialize() override {}

protected:
    CCommandAssembler& m_assembler;
    CCommandSelector& m_selector;
};
