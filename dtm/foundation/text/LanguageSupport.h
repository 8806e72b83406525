#pragma once

#include "dtm/foundation/errors/ErrorCode.h"

#include <string>
#include <string_view>

/// The texts of the current language, by key. A language is named by its LCID in decimal: "1033".
class CLanguageSupport {
public:
    static CLanguageSupport& GetInstance();

    virtual ~CLanguageSupport() = default;

    virtual bool HasText(std::wstring_view key) const = 0;
    /// Does nothing when this very file and language were loaded last.
    virtual void SetLanguageFromFile(std::wstring_view path, std::wstring_view lcid, bool keepTexts = false) = 0;
    virtual void SetLanguageFromBinaryFile(std::wstring_view path, bool keepTexts = false) = 0;
    virtual void SetLanguageFromString(std::wstring_view xml, std::wstring_view lcid, bool keepTexts = false) = 0;
    /// A key without a text gives the missing-text prefix and the key.
    virtual std::wstring GetText(std::wstring_view key) const = 0;
    virtual std::wstring GetErrorTextKey(ErrorCode code) const = 0;
    virtual std::wstring GetLanguageCode() const = 0;
    virtual void Clear() = 0;
    virtual void SetMissingTextPrefix(std::wstring_view prefix) = 0;
    virtual void SetText(std::wstring_view key, std::wstring_view text) = 0;
};

CLanguageSupport& GetLanguageSupport();
std::wstring GetLanguageText(std::wstring_view key);
