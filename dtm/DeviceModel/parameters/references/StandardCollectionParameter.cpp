#include "dtm/DeviceModel/parameters/references/StandardCollectionParameter.h"

#include "dtm/DeviceModel/common/ModelErrors.h"

#include <algorithm>
#include <stdexcept>

CStandardCollectionParameter::CStandardCollectionParameter(std::wstring_view name, IVirtualMemory& memory,
                                                           ParameterId id, std::vector<Member> members)
    : CValuelessParameter(name, memory, id, ParameterKind::ReferenceStruct), m_members(std::move(members))
{
}

const CParameterBase& CStandardCollectionParameter::GetMemberParameter(std::uint32_t index) const
{
    const auto member = std::ranges::find(m_members, index, &Member::index);
    const CParameterBase* parameter =
        member != m_members.end() ? GetMemory().GetParameter(member->parameterId) : nullptr;
    if (!parameter) {
        throw std::runtime_error(GetExceptionText(L"COLLECTION_PARAMETER_NOT_FOUND"));
    }
    return FollowReference(*member, *parameter);
}
