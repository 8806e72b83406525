#include "dtm/DeviceModel/common/LookupService.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/TextPool.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

constexpr auto kName = [](const auto& entry) -> const std::wstring& { return *entry.name; };

} // namespace

std::wstring NoNameFor(std::uint32_t id)
{
    return text::Format(L"No name for %d", id);
}

std::vector<CLookupService::Entry>::const_iterator CLookupService::FindId(std::uint32_t id) const
{
    const auto found = std::ranges::lower_bound(m_byId, id, {}, &Entry::id);
    return found != m_byId.end() && found->id == id ? found : m_byId.end();
}

std::vector<CLookupService::Entry>::const_iterator CLookupService::FindName(const std::wstring& name) const
{
    const auto found = std::ranges::lower_bound(m_byName, name, {}, kName);
    return found != m_byName.end() && *found->name == name ? found : m_byName.end();
}

std::wstring CLookupService::GetNameForID(std::uint32_t id) const
{
    const auto found = FindId(id);
    return found != m_byId.end() ? *found->name : NoNameFor(id);
}

std::uint32_t CLookupService::GetIDForName(const std::wstring& name) const
{
    const auto found = FindName(name);
    if (found == m_byName.end()) {
        throw CBaseException(L"CLookupService::GetIDForName", text::Format(L"no id for name %s found", name));
    }
    return found->id;
}

bool CLookupService::Add(const Entry& entry)
{
    bool entered = false;
    if (const auto at = std::ranges::lower_bound(m_byId, entry.id, {}, &Entry::id);
        at == m_byId.end() || at->id != entry.id) {
        m_byId.insert(at, entry);
        entered = true;
    }
    if (const auto at = std::ranges::lower_bound(m_byName, *entry.name, {}, kName);
        at == m_byName.end() || *at->name != *entry.name) {
        m_byName.insert(at, entry);
        entered = true;
    }
    return entered;
}

void CLookupService::AddName(std::uint32_t id, const std::wstring& name)
{
    Add({id, &PooledText(name)});
}

void CLookupService::AddNameFromFile(std::uint32_t id, const std::wstring& name)
{
    m_fileNames.push_back(name);
    if (!Add({id, &m_fileNames.back()})) {
        m_fileNames.pop_back();
    }
}

void CLookupService::RemoveName(const std::wstring& name)
{
    const auto found = FindName(name);
    if (found == m_byName.end()) {
        return;
    }
    const std::uint32_t id = found->id;
    // No other entry holds this copy: its id is either the one removed next or was already named.
    const std::wstring* const removed = found->name;
    m_byName.erase(found);
    if (const auto named = FindId(id); named != m_byId.end()) {
        m_byId.erase(named);
    }
    m_fileNames.remove_if([&](const std::wstring& own) { return &own == removed; });
}

bool CLookupService::HasName(const std::wstring& name) const
{
    return FindName(name) != m_byName.end();
}

bool CLookupService::HasID(std::uint32_t id) const
{
    return FindId(id) != m_byId.end();
}

std::uint32_t CLookupService::FindIDForName(const std::wstring& name) const
{
    const auto found = FindName(name);
    return found != m_byName.end() ? found->id : 0;
}
