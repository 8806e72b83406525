#include "dtm/DeviceModel/parameters/ParameterBase.h"

CParameterBase::CParameterBase(std::wstring_view name, IVirtualMemory& memory, ParameterId id, ParameterKind kind)
    : m_name(&PooledText(name)), m_kind(kind), m_memory(memory), m_id(id)
{
}

void CParameterBase::SetLabel(std::wstring_view key)
{
    ChangeAttribute(m_label, &PooledText(key));
}

void CParameterBase::SetHelp(std::wstring_view key)
{
    ChangeAttribute(m_help, &PooledText(key));
}

CParameterBase::TimeStamp CParameterBase::Now()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void CParameterBase::ReportAttributeChange()
{
    if (m_notifyChanges) {
        m_memory.NotifyChange(ParameterEvent::AttributeChanged, m_id);
    }
}
