#include "ui/toolkit/descriptors/ParameterDescriptionFactory.h"

#include "ui/toolkit/descriptors/DateOrTimeDescriptors.h"
#include "ui/toolkit/descriptors/TypedDescriptors.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

namespace {

using Maker = std::unique_ptr<IParameterDescription> (*)(ViewType, uint32_t, const com::Ptr<IParameterAccess>&,
                                                         std::wstring_view);

template <class Descriptor>
std::unique_ptr<IParameterDescription> Make(ViewType viewType, uint32_t parameterId,
                                            const com::Ptr<IParameterAccess>& access, std::wstring_view description)
{
    return std::make_unique<Descriptor>(viewType, parameterId, access, description);
}

Maker DateOrTimeMaker(ValueType type)
{
    switch (type) {
    case ValueType::Date:
        return Make<CDateParameterDescriptor>;
    case ValueType::Time:
        return Make<CTimeParameterDescriptor>;
    case ValueType::FFTimeValue:
        return Make<CFFTimeValueParameterDescriptor>;
    case ValueType::FFDateAndTime:
        return Make<CFFDateTimeParameterDescriptor>;
    case ValueType::FFDuration:
        return Make<CFFDurationParameterDescriptor>;
    default:
        return nullptr;
    }
}

Maker MakerFor(const FetchedDescription& fetched)
{
    switch (fetched.kind) {
    case DescriptionKind::Numeric:
        return Make<CNumericParameterDescriptor>;
    case DescriptionKind::String:
        return Make<CStringParameterDescriptor>;
    case DescriptionKind::Enumeration:
        return Make<CEnumParameterDescriptor>;
    case DescriptionKind::BitEnumeration:
        return Make<CBitEnumParameterDescriptor>;
    case DescriptionKind::DateOrTime:
        return DateOrTimeMaker(CParameterDescriptor::ValueTypeOf(fetched.controlData));
    case DescriptionKind::ValueArray:
        return Make<CFFValueArrayParameterDescriptor>;
    default:
        return nullptr;
    }
}

} // namespace

IParameterDescription* CParameterDescriptionFactory::GetParameterDescription(ViewType viewType, uint32_t parameterId)
{
    const auto known = m_descriptors.find(parameterId);
    if (known == m_descriptors.end()) {
        // The call to the DTM may re-enter and ask for the same parameter; the descriptor entered first then stays.
        return m_descriptors.try_emplace(parameterId, CreateDescriptor(viewType, parameterId)).first->second.get();
    }
    IParameterDescription* descriptor = known->second.get();
    if (descriptor) {
        descriptor->Refresh(viewType);
    }
    return descriptor;
}

std::unique_ptr<IParameterDescription> CParameterDescriptionFactory::CreateDescriptor(ViewType viewType,
                                                                                      uint32_t parameterId) const
{
    const FetchedDescription fetched = ::GetParameterDescription(m_access, viewType, parameterId);
    const Maker make = MakerFor(fetched);
    return make ? make(viewType, parameterId, m_access, fetched.controlData) : nullptr;
}
