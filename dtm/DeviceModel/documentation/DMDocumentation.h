#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>
#include <vector>

using SectionId = std::int32_t;

/// The section that every documentation starts with.
inline constexpr SectionId kDefaultSection = 0;

/// A titled list of parameters, in which one may stand more than once.
struct CDocumentSection {
    SectionId id;
    std::wstring title;
    std::vector<ParameterId> parameters = {};
};

/// The contents of one function's documentation.
class CDMDocumentation {
public:
    CDMDocumentation(std::wstring_view name, std::wstring_view defaultTitle);

    const std::wstring& GetName() const { return m_name; }
    /// In the order of their creation.
    const std::vector<CDocumentSection>& GetSections() const { return m_sections; }
    /// Null for an unknown id.
    CDocumentSection* FindSection(SectionId id);

    /// False when the id is taken.
    bool AddSection(SectionId id, std::wstring_view title);
    bool RemoveSection(SectionId id);

private:
    std::wstring m_name;
    std::vector<CDocumentSection> m_sections;
};
