#include "dtm/DeviceModel/parameters/references/ValuelessParameter.h"

#include <stdexcept>

namespace {

constexpr const char* kNoValue = "Parameter has no value";

} // namespace

void CValuelessParameter::SetValueBytes(ByteView)
{
    throw std::logic_error(kNoValue);
}

const CValueWrapper& CValuelessParameter::GetValueWrapper() const
{
    throw std::logic_error(kNoValue);
}
