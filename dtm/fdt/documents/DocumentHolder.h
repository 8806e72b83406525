#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/xml/NamespaceManager.h"

#include <string>
#include <string_view>

/// An FDT document that is made from a template, or none yet.
class CDocumentHolder {
public:
    /// Both put the current language into "{key}" attributes. After a failure no document is held.
    void LoadTemplate(const CLocation& location, std::wstring_view text,
                      const INamespaceManager& namespaces = GetFdtNamespaceManager());
    void LoadTemplateFromFile(const CLocation& location, std::wstring_view path,
                              const INamespaceManager& namespaces = GetFdtNamespaceManager());
    /// A document from the frame or another DTM, taken as it is: its braces are the user's, not keys.
    void Load(const CLocation& location, std::wstring_view text,
              const INamespaceManager& namespaces = GetFdtNamespaceManager());

    /// Empty while none is held.
    const xml::Document& Get() const { return m_document; }
    /// Throws NotInitialized while none is held.
    const xml::Document& Require(const CLocation& location) const;
    /// The empty text while none is held.
    std::wstring GetXML() const;

private:
    enum class Translation { Translate, AsItIs };

    template <class Parse>
    void Replace(const CLocation& location, Translation translation, Parse parse);

    xml::Document m_document;
};
