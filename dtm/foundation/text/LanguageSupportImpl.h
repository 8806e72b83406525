#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/thread/Locks.h"

#include <map>

namespace xml {
class Document;
}

/// The table of texts, and the readers of the two language formats.
class CLanguageSupportImpl final : public CLanguageSupport {
public:
    bool HasText(std::wstring_view key) const override;
    void SetLanguageFromFile(std::wstring_view path, std::wstring_view lcid, bool keepTexts = false) override;
    void SetLanguageFromBinaryFile(std::wstring_view path, bool keepTexts = false) override;
    void SetLanguageFromString(std::wstring_view xml, std::wstring_view lcid, bool keepTexts = false) override;
    std::wstring GetText(std::wstring_view key) const override;
    std::wstring GetErrorTextKey(ErrorCode code) const override;
    std::wstring GetLanguageCode() const override;
    void Clear() override;
    void SetMissingTextPrefix(std::wstring_view prefix) override;
    void SetText(std::wstring_view key, std::wstring_view text) override;

private:
    void SetLanguage(const CLocation& location, const xml::Document& document, std::wstring_view lcid, bool keepTexts);
    void ReadBinaryRecords(std::string_view bytes);

    Threading::CCriticalSection m_lock;
    std::wstring m_source;
    std::wstring m_lcid;
    std::map<std::wstring, std::wstring, std::less<>> m_texts;
    std::wstring m_missingTextPrefix = L"##";
};
