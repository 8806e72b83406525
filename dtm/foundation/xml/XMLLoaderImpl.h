/*
 * Declares an XML loader that keeps a schema cache, the text of the last error and a switch for
 * external references as its state. Checks and loads take the wish to validate as an argument on
 * each call. Both public loads share the signature of a private routine that receives the reading
 * step as a parameter.
 */
#pragma once

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/thread/Locks.h"

/// The loader over MSXML 3.0.
class CXMLLoaderImpl : public CXMLLoader {
public:
    // Default arguments of a virtual method come from the static type of the call. They must stay
    // equal to those in CXMLLoader, or the same call would validate or not depending on the
    // pointer type.
    bool IsValid(std::wstring_view where, std::wstring_view text, bool validate = kValidate) override;
    void Validate(std::wstring_view where, std::wstring_view text, bool validate = kValidate) override;
    xml::Document LoadFromFile(std::wstring_view path, bool validate = kNoValidation,
                               const INamespaceManager& namespaces = GetNullNamespaceManager()) override;
    xml::Document LoadFromString(std::wstring_view text, bool validate = kNoValidation,
                                 const INamespaceManager& namespaces = GetNullNamespaceManager()) override;
    std::wstring GetLastErrorText() const override;
    void ClearSchemaCache() override;
    xml::SchemaCache GetSchemaCache() const override;
    void SetSchemaCache(const xml::SchemaCache& cache) override;
    bool AddSchemas(std::wstring_view folder, std::span<const std::wstring> fileNames) override;
    bool AddSchemasFromFolder(std::wstring_view folder, bool recursive) override;
    void CheckNamespace(const xml::Document& document, std::wstring_view uri) const override;
    void SetResolveExternals(bool resolve) override;

protected:
    xml::SchemaCache m_schemas;

private:
    using Reader = void (xml::Document::*)(std::wstring_view) const;

    xml::Document CreateDOMDocument(bool validate) const;
    // What `source` means depends on the member of xml::Document passed as `read`.
    xml::Document Load(const CLocation& location, Reader read, std::wstring_view source, bool validate,
                       const INamespaceManager& namespaces);
    /// Why the text does not load; not set when it does.
    CBaseException FailureOf(const CLocation& location, std::wstring_view text, bool validate);
    bool AddSchemaFiles(const std::vector<std::wstring>& paths);
    bool AddSchema(const std::wstring& path);

    Threading::CCriticalSection m_lock;
    std::wstring m_lastErrorText;
    bool m_resolveExternals = false;
};
