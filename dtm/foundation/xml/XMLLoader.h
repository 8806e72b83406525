#pragma once

#include "dtm/foundation/xml/NamespaceManager.h"
#include "platform/xml/Document.h"
#include "platform/xml/SchemaCache.h"

#include <span>
#include <string>
#include <string_view>

constexpr bool kValidate = true;
constexpr bool kNoValidation = false;

/// Parses the DTM's documents, and keeps the FDT schemas to validate them with.
/// What does not load throws CBaseException with ErrorCode::InvalidXmlFormat and the parser's report.
class CXMLLoader {
public:
    /// Logs a warning where Validate throws. `where` is a FormatLocation text or names the document.
    virtual bool IsValid(std::wstring_view where, std::wstring_view text, bool validate = kValidate) = 0;
    virtual void Validate(std::wstring_view where, std::wstring_view text, bool validate = kValidate) = 0;

    virtual xml::Document LoadFromFile(std::wstring_view path, bool validate = kNoValidation,
                                       const INamespaceManager& namespaces = GetNullNamespaceManager()) = 0;
    virtual xml::Document LoadFromString(std::wstring_view text, bool validate = kNoValidation,
                                         const INamespaceManager& namespaces = GetNullNamespaceManager()) = 0;
    virtual std::wstring GetLastErrorText() const = 0;

    virtual void ClearSchemaCache() = 0;
    virtual xml::SchemaCache GetSchemaCache() const = 0;
    virtual void SetSchemaCache(const xml::SchemaCache& cache) = 0;
    /// These answer whether any schema was new. One that fails is logged and skipped.
    virtual bool AddSchemas(std::wstring_view folder, std::span<const std::wstring> fileNames) = 0;
    virtual bool AddSchemasFromFolder(std::wstring_view folder, bool recursive) = 0;

    /// Throws unless the document uses the namespace.
    virtual void CheckNamespace(const xml::Document& document, std::wstring_view uri) const = 0;
    /// For loads without validation.
    virtual void SetResolveExternals(bool resolve) = 0;

    virtual ~CXMLLoader() = default;
};

CXMLLoader& GetXMLLoader();

/// Short for GetXMLLoader().LoadFromString.
xml::Document LoadXml(std::wstring_view text, bool validate = kNoValidation,
                      const INamespaceManager& namespaces = GetNullNamespaceManager());
