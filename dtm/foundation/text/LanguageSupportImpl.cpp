#include "dtm/foundation/text/LanguageSupportImpl.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoaderImpl.h"
#include "platform/com/Handles.h"
#include "platform/text/Numbers.h"

#include <cstring>
#include <optional>

namespace {

constexpr const wchar_t* kSetLanguage = L"CLanguageSupportImpl::SetLanguage";

/// Empty when the file opens but cannot be read.
std::string ReadBinaryFile(const std::wstring& path)
{
    const win::UniqueHandle file = win::AdoptFile(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw CBaseException(kSetLanguage, static_cast<ErrorCode>(LOWORD(GetLastError())));
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    if (size.HighPart != 0) {
        throw CBaseException(kSetLanguage, ErrorCode::OutOfMemory);
    }
    std::string bytes(size.LowPart, '\0');
    DWORD read = 0;
    bytes.resize(ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) ? read : 0);
    return bytes;
}

/// Nothing unless something follows the number.
std::optional<std::uint32_t> TakeNumber(std::string_view& rest)
{
    std::uint32_t number = 0;
    if (rest.size() <= sizeof number) {
        return std::nullopt;
    }
    std::memcpy(&number, rest.data(), sizeof number);
    rest.remove_prefix(sizeof number);
    return number;
}

/// A length, that many characters and a zero. Nothing when the file ends before the zero.
std::optional<std::wstring> TakeText(std::string_view& rest)
{
    const std::optional<std::uint32_t> length = TakeNumber(rest);
    if (!length || std::uint64_t{*length} * sizeof(wchar_t) >= rest.size()) {
        return std::nullopt;
    }
    std::wstring characters(*length, L'\0');
    std::memcpy(characters.data(), rest.data(), *length * sizeof(wchar_t));
    rest.remove_prefix(std::min<std::size_t>((*length + 1) * sizeof(wchar_t), rest.size()));
    return characters.substr(0, characters.find(L'\0'));
}

} // namespace

CLanguageSupport& CLanguageSupport::GetInstance()
{
    static CLanguageSupportImpl instance;
    return instance;
}

CLanguageSupport& GetLanguageSupport()
{
    return CLanguageSupport::GetInstance();
}

std::wstring GetLanguageText(std::wstring_view key)
{
    return GetLanguageSupport().GetText(key);
}

bool CLanguageSupportImpl::HasText(std::wstring_view key) const
{
    const CAutoLock lock(m_lock);
    return m_texts.contains(key);
}

void CLanguageSupportImpl::SetLanguageFromFile(std::wstring_view path, std::wstring_view lcid, bool keepTexts)
{
    const CAutoLock lock(m_lock);
    if (path == m_source && lcid == m_lcid) {
        return;
    }
    PassOn(L"CLanguageSupportImpl::SetLanguageFromFile", [&] {
        CXMLLoaderImpl loader;
        loader.SetResolveExternals(true);
        const xml::Document document = loader.LoadFromFile(path);
        if (!document) {
            throw CBaseException(kSetLanguage, ErrorCode::MissingResource, loader.GetLastErrorText());
        }
        SetLanguage(kSetLanguage, document, lcid, keepTexts);
        m_source = path;
    });
}

void CLanguageSupportImpl::SetLanguageFromBinaryFile(std::wstring_view path, bool keepTexts)
{
    const CAutoLock lock(m_lock);
    if (path == m_source) {
        return;
    }
    PassOn(L"CLanguageSupportImpl::SetLanguageFromBinaryFile", [&] {
        const std::string bytes = ReadBinaryFile(std::wstring(path));
        if (!keepTexts) {
            Clear();
        }
        ReadBinaryRecords(bytes);
        m_source = path;
    });
}

void CLanguageSupportImpl::SetLanguageFromString(std::wstring_view xml, std::wstring_view lcid, bool keepTexts)
{
    const CAutoLock lock(m_lock);
    const CLocation location(L"CLanguageSupportImpl::SetLanguageFromString");
    PassOn(location, [&] {
        SetLanguage(CLocation(location.Function()), CXMLLoaderImpl().LoadFromString(xml), lcid, keepTexts);
        m_source.clear();
    });
}

void CLanguageSupportImpl::SetLanguage(const CLocation& location, const xml::Document& document, std::wstring_view lcid,
                                       bool keepTexts)
{
    const xml::Node code = document.Select(L"//languages/language[@lcid=" + xml::Quote(lcid) + L"]/@code");
    if (!code) {
        throw CBaseException(location, ErrorCode::LanguageNotSupported, lcid);
    }
    if (!keepTexts) {
        Clear();
    }
    for (const xml::Node& locale : document.SelectAll(L"//locale[@code=" + xml::Quote(code.GetValue()) + L"]")) {
        if (const auto key = locale.Parent().FindAttribute(L"key")) {
            SetText(*key, locale.Text());
        }
    }
    m_lcid = lcid;
}

void CLanguageSupportImpl::ReadBinaryRecords(std::string_view bytes)
{
    const std::optional<std::uint32_t> lcid = TakeNumber(bytes);
    if (!lcid) {
        return;
    }
    m_lcid = text::ToString(*lcid);
    while (const auto key = TakeText(bytes)) {
        const auto text = TakeText(bytes);
        if (!text) {
            break;
        }
        SetText(*key, *text);
    }
}

std::wstring CLanguageSupportImpl::GetText(std::wstring_view key) const
{
    const CAutoLock lock(m_lock);
    const auto found = m_texts.find(key);
    return found != m_texts.end() ? found->second : m_missingTextPrefix + std::wstring(key);
}

std::wstring CLanguageSupportImpl::GetErrorTextKey(ErrorCode code) const
{
    return L"ERROR_TEXT_" + text::ToString(static_cast<std::uint16_t>(code));
}

std::wstring CLanguageSupportImpl::GetLanguageCode() const
{
    const CAutoLock lock(m_lock);
    return m_lcid;
}

void CLanguageSupportImpl::Clear()
{
    const CAutoLock lock(m_lock);
    m_texts.clear();
    m_source.clear();
    m_lcid.clear();
}

void CLanguageSupportImpl::SetMissingTextPrefix(std::wstring_view prefix)
{
    const CAutoLock lock(m_lock);
    m_missingTextPrefix = prefix;
}

void CLanguageSupportImpl::SetText(std::wstring_view key, std::wstring_view text)
{
    const CAutoLock lock(m_lock);
    m_texts[std::wstring(key)] = text;
}
