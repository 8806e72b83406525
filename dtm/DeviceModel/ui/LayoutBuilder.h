#pragma once

#include "platform/xml/Document.h"

#include <string>

inline constexpr const wchar_t* kEmptyLayout = L"<UILayoutDescription />";

/// A file of UILayoutDescription elements, each for the ProgID that it names or, without one, for all others.
class CLayoutBuilder {
public:
    /// Throws CBaseException.
    void Load(std::wstring_view path);
    /// In the current language; kEmptyLayout when none fits. Throws before Load.
    std::wstring GetLayout(std::wstring_view progId) const;

private:
    xml::Document m_document;
};
