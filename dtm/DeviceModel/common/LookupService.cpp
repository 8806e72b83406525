#include "dtm/DeviceModel/common/LookupService.h"

#include "dtm/foundation/errors/BaseException.h"
#include "platform/text/Format.h"

std::wstring CLookupService::GetNameForID(std::uint32_t id) const
{
    const auto found = m_names.find(id);
    return found != m_names.end() ? found->second : text::Format(L"No name for %d", id);
}

std::uint32_t CLookupService::GetIDForName(const std::wstring& name) const
{
    const auto found = m_ids.find(name);
    if (found == m_ids.end()) {
        throw CBaseException(L"CLookupService::GetIDForName", text::Format(L"no id for name %s found", name));
    }
    return found->second;
}

void CLookupService::AddName(std::uint32_t id, const std::wstring& name)
{
    m_names.try_emplace(id, name);
    m_ids.try_emplace(name, id);
}

void CLookupService::RemoveName(const std::wstring& name)
{
    if (const auto entry = m_ids.extract(name)) {
        m_names.erase(entry.mapped());
    }
}

bool CLookupService::HasName(const std::wstring& name) const
{
    return m_ids.contains(name);
}

bool CLookupService::HasID(std::uint32_t id) const
{
    return m_names.contains(id);
}

std::uint32_t CLookupService::FindIDForName(const std::wstring& name) const
{
    const auto found = m_ids.find(name);
    return found != m_ids.end() ? found->second : 0;
}
