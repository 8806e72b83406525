#pragma once

#include "dtm/DeviceModel/parameters/references/ParameterReference.h"
#include "dtm/DeviceModel/parameters/references/ValuelessParameter.h"

/// A structure whose members refer to other parameters of the set.
class CStandardCollectionParameter final : public CValuelessParameter {
public:
    CStandardCollectionParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                 std::vector<Member> members);

    /// Throws when there is no such member, or the set does not hold its parameter.
    const CParameterBase& GetMemberParameter(std::uint32_t index) const;

private:
    const std::vector<Member> m_members;
};
