#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "platform/com/Ptr.h"
#include "ui/toolkit/descriptors/IParameterDescription.h"

#include <map>
#include <memory>

/// Keeps one descriptor for each parameter that was asked for, and refreshes it with every request.
class CParameterDescriptionFactory final : public IDirectParameterAccess {
public:
    explicit CParameterDescriptionFactory(com::Ptr<IParameterAccess> access) : m_access(std::move(access)) {}

    /// The descriptor lives as long as the factory. A failure of the DTM is thrown, and the next request tries again.
    IParameterDescription* GetParameterDescription(ViewType viewType, uint32_t parameterId) override;

private:
    std::unique_ptr<IParameterDescription> CreateDescriptor(ViewType viewType, uint32_t parameterId) const;

    com::Ptr<IParameterAccess> m_access;
    /// Null for a parameter that has no descriptor, so that the DTM is not asked for it again.
    std::map<uint32_t, std::unique_ptr<IParameterDescription>> m_descriptors;
};
