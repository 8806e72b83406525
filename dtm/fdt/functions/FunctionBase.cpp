#include "dtm/fdt/functions/FunctionBase.h"

#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMStatus.h"

#include <algorithm>

namespace {

std::wstring Translated(const std::optional<std::wstring>& key)
{
    return key && GetLanguageSupport().HasText(*key) ? GetLanguageText(*key) : key.value_or(L"");
}

} // namespace

bool CFunctionBase::IsAvailable(OperationPhase phase) const
{
    if (!m_enabled || !IsOfferedIn(phase)) {
        return false;
    }
    const bool hasCommunication = m_status && m_status->HasCommunication();
    switch (m_availability) {
    case FunctionAvailability::OnlyWithCommunication:
        return hasCommunication;
    case FunctionAvailability::OnlyWithoutCommunication:
        return !hasCommunication;
    default:
        return true;
    }
}

std::wstring CFunctionBase::GetLabel() const
{
    return Translated(m_label);
}

std::wstring CFunctionBase::GetName() const
{
    return Translated(m_name);
}

bool CFunctionBase::IsOfferedIn(OperationPhase phase) const
{
    return phase == OperationPhase::NotSupported || m_phases.empty() ||
           std::ranges::find(m_phases, phase) != m_phases.end();
}
