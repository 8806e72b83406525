#pragma once

#include "dtm/foundation/xml/XMLLoaderImpl.h"

#include <string>
#include <vector>

/// A loader whose schemas, like those of a frame, refuse every document that holds one of the marks. MSXML under Wine
/// validates nothing, so this loader stands in for the frame's schemas.
class FrameSchemas : public CXMLLoaderImpl {
public:
    explicit FrameSchemas(std::vector<std::wstring> marks) : m_marks(std::move(marks)) {}

    void Validate(std::wstring_view where, std::wstring_view text, bool validate = kValidate) override;

private:
    std::vector<std::wstring> m_marks;
};
