/*
 * Keeps the sections of one function's documentation in a vector, in which AddSection keeps the
 * ids unique by asking FindSection first.
 */
#include "dtm/DeviceModel/documentation/DMDocumentation.h"

#include <algorithm>

CDMDocumentation::CDMDocumentation(std::wstring_view name, std::wstring_view defaultTitle) : m_name(name)
{
    AddSection(kDefaultSection, defaultTitle);
}

CDocumentSection* CDMDocumentation::FindSection(SectionId id)
{
    const auto found = std::ranges::find(m_sections, id, &CDocumentSection::id);
    // The pointer leads into the vector, so adding or removing a section can invalidate it.
    return found != m_sections.end() ? &*found : nullptr;
}

bool CDMDocumentation::AddSection(SectionId id, std::wstring_view title)
{
    if (FindSection(id)) {
        return false;
    }
    m_sections.push_back({id, std::wstring(title)});
    return true;
}

bool CDMDocumentation::RemoveSection(SectionId id)
{
    return std::erase_if(m_sections, [id](const CDocumentSection& section) { return section.id == id; }) != 0;
}
