#include "dtm/fdt/version/FdtVersionExtender.h"

#include "dtm/ports/IDTMStatus.h"

std::wstring CFdtVersionExtenderBase::GetOutgoingConditionName(DTMOutgoingCondition condition) const
{
    return kOutgoingConditionTable.GetName(condition);
}

bool CFdtVersionExtender_1_2_1::IsOutgoingCallAllowed(DTMOutgoingCondition condition) const
{
    return kOutgoingConditionTable.IsAllowed(condition, m_status.GetState());
}
