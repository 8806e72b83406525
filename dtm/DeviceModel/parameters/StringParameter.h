#pragma once

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

/// A fixed run of bytes that the user sees and edits as a text.
class CStringParameter : public CPrimitiveParameter {
public:
    /// Enters the default, unless that is empty.
    void Initialize() override;
    bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) final;
    virtual bool IsValid(const std::wstring& text, std::wstring& message) const = 0;
    /// Tidies an entry before it is checked.
    virtual std::wstring Normalize(std::wstring text) const { return text; }

    /// In characters; in bits for a bit string and in bytes for an octet string.
    std::size_t GetMaximumLength() const { return m_maximumLength; }
    const std::wstring& GetDefaultValue() const { return m_default; }
    virtual void SetDefaultValue(const std::wstring& text) { m_default = text; }
    bool IsPassword() const { return m_password; }
    void SetPassword(bool password) { m_password = password; }

protected:
    CStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::size_t maximumLength,
                     ValueType type, std::unique_ptr<CValueWrapper> wrapper);

    bool CheckText(bool lengthFits, bool charactersFit, const wchar_t* characterErrorKey, std::wstring& message) const;
    /// Throws std::invalid_argument with the complaint for a text that is not valid as it stands.
    void SetValidDefault(const std::wstring& text, const char* complaint);

private:
    const std::size_t m_maximumLength;
    std::wstring m_default;
    bool m_password = false;
};

/// Upper-case letters, digits and punctuation. Its length is a multiple of four.
class CStringPackedAsciiParameter final : public CStringParameter {
public:
    CStringPackedAsciiParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::size_t characters);

    bool IsValid(const std::wstring& text, std::wstring& message) const override;
    std::wstring Normalize(std::wstring text) const override;
    void SetDefaultValue(const std::wstring& text) override;
};

/// Characters up to U+00FF. The value reads with its trailing U+0000 characters.
class CStringAsciiParameter final : public CStringParameter {
public:
    CStringAsciiParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::size_t characters);

    bool IsValid(const std::wstring& text, std::wstring& message) const override;
};

/// An exact number of binary digits.
class CStringBitStringParameter final : public CStringParameter {
public:
    CStringBitStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::size_t bits);

    bool IsValid(const std::wstring& text, std::wstring& message) const override;
    void SetDefaultValue(const std::wstring& text) override;
};

/// An exact number of bytes in hexadecimal.
class COctetStringParameter final : public CStringParameter {
public:
    COctetStringParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::size_t octets);

    bool IsValid(const std::wstring& text, std::wstring& message) const override;
    std::wstring Normalize(std::wstring text) const override;
    void SetDefaultValue(const std::wstring& text) override;
};
