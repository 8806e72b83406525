#pragma once

#include "dtm/foundation/errors/ErrorCode.h"

#include <map>
#include <string>
#include <string_view>

/// The English texts of the error codes, for languages that have none of their own.
class CDefaultErrorTexts {
public:
    static CDefaultErrorTexts& GetInstance();

    virtual ~CDefaultErrorTexts() = default;
    virtual void AddText(ErrorCode code, std::wstring_view text) = 0;
    /// "_not_found_" for a code without a text.
    virtual std::wstring GetText(ErrorCode code) const = 0;
};

/// The built-in table.
class CDefaultErrorTextsImpl final : public CDefaultErrorTexts {
public:
    CDefaultErrorTextsImpl();

    void AddText(ErrorCode code, std::wstring_view text) override;
    std::wstring GetText(ErrorCode code) const override;

private:
    std::map<ErrorCode, std::wstring> m_texts;
};

const CDefaultErrorTexts& GetDefaultErrorTexts();
