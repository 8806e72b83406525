#pragma once

#include "dtm/DeviceModel/values/ValueWrapper.h"

#include <vector>

/// A run of bytes that is read and written as a text. A derived class says how the one becomes the other.
class CStringValueWrapper : public CValueWrapper {
public:
    std::wstring ToString() const final;
    /// Does nothing when the value already reads as the text, up to the first U+0000 of either.
    void FromString(const std::wstring& text) final;

protected:
    using CValueWrapper::CValueWrapper;

private:
    virtual std::wstring Decode(ByteView bytes) const = 0;
    virtual std::vector<std::uint8_t> Encode(const std::wstring& text) const = 0;
    virtual bool RefreshesOnChange() const { return true; }
};

/// Six bits for each character, filled up with blanks.
class CStringPackedAsciiValueWrapper final : public CStringValueWrapper {
public:
    /// Throws std::range_error unless the characters are a multiple of four.
    CStringPackedAsciiValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t characters);

private:
    std::wstring Decode(ByteView bytes) const override;
    std::vector<std::uint8_t> Encode(const std::wstring& text) const override;
};

/// One byte for each character, filled up with zeros. Those are part of the text that is read back.
class CStringAsciiValueWrapper final : public CStringValueWrapper {
public:
    CStringAsciiValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t characters);

private:
    std::wstring Decode(ByteView bytes) const override;
    std::vector<std::uint8_t> Encode(const std::wstring& text) const override;
    bool RefreshesOnChange() const override { return false; }
};

/// One binary digit for each bit, most significant first. Only whole bytes are stored.
class CStringBitStringValueWrapper final : public CStringValueWrapper {
public:
    CStringBitStringValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t bits);

private:
    std::wstring Decode(ByteView bytes) const override;
    std::vector<std::uint8_t> Encode(const std::wstring& text) const override;

    const std::size_t m_bits;
};

/// Two hexadecimal digits for each byte.
class CStringFFOctetValueWrapper final : public CStringValueWrapper {
public:
    CStringFFOctetValueWrapper(ParameterId id, IVirtualMemory& memory, std::size_t octets);

private:
    std::wstring Decode(ByteView bytes) const override;
    std::vector<std::uint8_t> Encode(const std::wstring& text) const override;
};
