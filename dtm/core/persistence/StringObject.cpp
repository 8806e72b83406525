/*
 * Holds one text behind a lock, with a flag that tells whether it differs from what was last
 * loaded or saved.
 */
#include "dtm/core/persistence/StringObject.h"

std::wstring CStringObject::GetValue() const
{
    const CAutoLock lock(m_lock);
    return m_value;
}

void CStringObject::SetValue(std::wstring_view value)
{
    const CAutoLock lock(m_lock);
    // Compared and assigned under one lock, so no other thread's text can slip in between.
    if (m_value != value) {
        m_value = value;
        m_modified = true;
    }
}

void CStringObject::ReadFromXML(std::wstring_view xml)
{
    const CAutoLock lock(m_lock);
    // Taken without a comparison, since a loaded text clears the flag even when it equals the old
    // one.
    m_value = xml;
    m_modified = false;
}
