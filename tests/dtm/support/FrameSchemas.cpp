/*
 * Throws for a text that contains one of the marks, found by plain substring search; with
 * `validate` false or without marks, it accepts any text.
 */
#include "tests/dtm/support/FrameSchemas.h"

#include <algorithm>

void FrameSchemas::Validate(std::wstring_view where, std::wstring_view text, bool validate)
{
    if (validate &&
        std::ranges::any_of(m_marks, [&](const std::wstring& mark) { return text.find(mark) != text.npos; })) {
        throw CBaseException(L"CXMLLoaderImpl::Validate", ErrorCode::InvalidXmlFormat,
                             L"XML validation at -->" + std::wstring(where) + L"<-- failed!\nrefused by the schema");
    }
}
