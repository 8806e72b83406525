#include "dtm/foundation/xml/XMLLoaderImpl.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "platform/com/Guard.h"
#include "platform/com/Handles.h"
#include "platform/system/Paths.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

/// The loader of the process ends while the DLL is unloaded, when COM may no longer be called.
class CProcessXMLLoader final : public CXMLLoaderImpl {
public:
    ~CProcessXMLLoader() override { m_schemas.Abandon(); }
};

std::wstring FormatParseError(const xml::ParseReport& report)
{
    std::wstring result = text::Format(L"Error #: %x\n Line #: %d\n LinePos #: %d\n Position in File #: %d",
                                       report.code, report.line, report.linePosition, report.filePosition);
    const auto append = [&](std::wstring_view label, const std::wstring& value) {
        if (!value.empty()) {
            result += text::Format(L"\n %s #: %s", label, value);
        }
    };
    append(L"Reason in File", report.reason);
    append(L"Source Text", report.sourceText);
    append(L"Document URL", report.url);
    return result;
}

std::wstring FormatValidationFailure(std::wstring_view where, const CBaseException& failure)
{
    return text::Format(L"XML validation at -->%s<-- failed!\n%s", where, failure.GetDetails());
}

std::wstring ExtractFileName(std::wstring_view path)
{
    return CStringUtilities::GetAfterLastOf(path, L"\\");
}

void CollectXmlFiles(std::wstring_view folder, std::vector<std::wstring>& paths, bool recursive)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE first = FindFirstFileW(CombinePath(folder, L"*").c_str(), &entry);
    if (first == INVALID_HANDLE_VALUE) {
        return;
    }
    const win::Unique<HANDLE, FindClose> search(first);
    do {
        const std::wstring_view name = entry.cFileName;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name.starts_with(L'.')) {
            continue;
        }
        if (isFolder && recursive) {
            CollectXmlFiles(CombinePath(folder, name), paths, recursive);
        } else if (!isFolder && CStringUtilities::ToLower(name).ends_with(L".xml")) {
            paths.push_back(CombinePath(folder, name));
        }
    } while (FindNextFileW(search.get(), &entry));
}

} // namespace

CXMLLoader& GetXMLLoader()
{
    static CProcessXMLLoader instance;
    return instance;
}

xml::Document LoadXml(std::wstring_view text, bool validate, const INamespaceManager& namespaces)
{
    return GetXMLLoader().LoadFromString(text, validate, namespaces);
}

bool CXMLLoaderImpl::IsValid(std::wstring_view where, std::wstring_view text, bool validate)
{
    const CLocation location(L"CXMLLoaderImpl::IsValid");
    const CBaseException failure = FailureOf(location, text, validate);
    if (failure.IsSet()) {
        Log(LogLevel::Warning, location, failure.GetMessageText(), FormatValidationFailure(where, failure));
    }
    return !failure.IsSet();
}

void CXMLLoaderImpl::Validate(std::wstring_view where, std::wstring_view text, bool validate)
{
    const CLocation location(L"CXMLLoaderImpl::Validate");
    if (const CBaseException failure = FailureOf(location, text, validate); failure.IsSet()) {
        throw CBaseException(location, ErrorCode::InvalidXmlFormat, FormatValidationFailure(where, failure));
    }
}

CBaseException CXMLLoaderImpl::FailureOf(const CLocation& location, std::wstring_view text, bool validate)
{
    try {
        LoadFromString(text, validate);
        return {};
    } catch (...) {
        return CurrentException(location);
    }
}

xml::Document CXMLLoaderImpl::LoadFromFile(std::wstring_view path, bool validate, const INamespaceManager& namespaces)
{
    return Load(L"CXMLLoaderImpl::LoadFromFile", &xml::Document::LoadFile, path, validate, namespaces);
}

xml::Document CXMLLoaderImpl::LoadFromString(std::wstring_view text, bool validate, const INamespaceManager& namespaces)
{
    return Load(L"CXMLLoaderImpl::LoadFromString", &xml::Document::LoadText, text, validate, namespaces);
}

xml::Document CXMLLoaderImpl::Load(const CLocation& location, Reader read, std::wstring_view source, bool validate,
                                   const INamespaceManager& namespaces)
{
    const CAutoLock lock(m_lock);
    const xml::Document document = CreateDOMDocument(validate);
    try {
        (document.*read)(source);
    } catch (const xml::ParseError& error) {
        m_lastErrorText = FormatParseError(error.Report());
        throw CBaseException(location, ErrorCode::InvalidXmlFormat, m_lastErrorText);
    }
    namespaces.Apply(document);
    return document;
}

xml::Document CXMLLoaderImpl::CreateDOMDocument(bool validate) const
{
    const CLocation location(L"CXMLLoaderImpl::CreateDOMDocument");
    const xml::Document document = com::GuardOr(xml::Document(), xml::Document::Create);
    if (!document) {
        throw CBaseException(location, ErrorCode::ComObjectCreationFailed, L"CLSID_DOMDocument30");
    }
    if (!validate) {
        document.SetResolveExternals(m_resolveExternals);
    } else if (m_schemas) {
        document.ValidateAgainst(m_schemas);
    } else {
        Log(LogLevel::Warning, location, L"XML validation not possible. Schema cache is not available yet!");
    }
    return document;
}

std::wstring CXMLLoaderImpl::GetLastErrorText() const
{
    const CAutoLock lock(m_lock);
    return m_lastErrorText;
}

void CXMLLoaderImpl::ClearSchemaCache()
{
    const CAutoLock lock(m_lock);
    m_lastErrorText.clear();
    m_schemas = {};
}

xml::SchemaCache CXMLLoaderImpl::GetSchemaCache() const
{
    const CAutoLock lock(m_lock);
    return m_schemas;
}

void CXMLLoaderImpl::SetSchemaCache(const xml::SchemaCache& cache)
{
    const CAutoLock lock(m_lock);
    m_schemas = cache;
}

bool CXMLLoaderImpl::AddSchemas(std::wstring_view folder, std::span<const std::wstring> fileNames)
{
    std::vector<std::wstring> paths;
    for (const std::wstring& name : fileNames) {
        paths.push_back(CombinePath(folder, name));
    }
    return AddSchemaFiles(paths);
}

bool CXMLLoaderImpl::AddSchemasFromFolder(std::wstring_view folder, bool recursive)
{
    std::vector<std::wstring> paths;
    CollectXmlFiles(folder, paths, recursive);
    return AddSchemaFiles(paths);
}

bool CXMLLoaderImpl::AddSchemaFiles(const std::vector<std::wstring>& paths)
{
    // One DTM may start while the worker of another is loading.
    const CAutoLock lock(m_lock);
    m_lastErrorText.clear();
    if (!m_schemas) {
        m_schemas = com::GuardOr(xml::SchemaCache(), xml::SchemaCache::Create);
    }
    return m_schemas && std::ranges::count_if(paths, [this](const std::wstring& path) { return AddSchema(path); }) > 0;
}

bool CXMLLoaderImpl::AddSchema(const std::wstring& path)
{
    const std::wstring uri = L"x-schema:" + ExtractFileName(path);
    if (m_schemas.Contains(uri)) {
        return false;
    }
    if (StoreAndLog(L"CXMLLoaderImpl::AddSchema", [&] { m_schemas.Add(uri, path); }).IsSet()) {
        GetLogger().LogText(path);
        return false;
    }
    return true;
}

void CXMLLoaderImpl::CheckNamespace(const xml::Document& document, std::wstring_view uri) const
{
    const std::vector<std::wstring> uris = document.NamespaceUris();
    if (std::ranges::find(uris, uri) == uris.end()) {
        throw CBaseException(L"CXMLLoaderImpl::CheckNamespace", ErrorCode::InvalidXmlFormat, uri);
    }
}

void CXMLLoaderImpl::SetResolveExternals(bool resolve)
{
    const CAutoLock lock(m_lock);
    m_resolveExternals = resolve;
}
