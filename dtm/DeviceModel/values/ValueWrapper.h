#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "interfaces/ValueType.h"

#include <chrono>
#include <string>

/// The typed view of one parameter's bytes in the images of its set.
///
/// Getters and setters work on the working image. A setter that changes the value has the set refresh the parameter.
/// An accessor that does not suit the stored type throws a plain std::exception.
class CValueWrapper {
public:
    CValueWrapper(const CValueWrapper&) = delete;
    CValueWrapper& operator=(const CValueWrapper&) = delete;
    virtual ~CValueWrapper() = default;

    ValueType GetStorageType() const { return m_storageType; }
    bool IsNumericType() const { return m_storageType < ValueType::Enum8; }
    bool IsEnumerableType() const { return m_storageType <= ValueType::Enum8; }
    std::size_t GetOffset() const { return m_offset; }
    std::size_t GetSize() const { return m_size; }

    /// The value's bytes in the main image, in place.
    virtual ByteView GetData() const;
    /// Writes the value into both images and tells nobody. Throws unless the bytes are as many as the value has.
    void SetData(ByteView bytes);
    /// The value's bytes in the working image, which an entry writes and the views show.
    ByteView GetWorkingData() const { return ReadImage(ValueImage::Working); }
    /// Writes the working image alone, as an entry does, and tells nobody. Throws as SetData does.
    void SetWorkingData(ByteView bytes);

    virtual std::wstring ToString() const = 0;
    virtual void FromString(const std::wstring& text);

    virtual std::int8_t GetInt8() const;
    virtual std::int16_t GetInt16() const;
    virtual std::int32_t GetInt32() const;
    virtual std::uint8_t GetUInt8() const;
    virtual std::uint16_t GetUInt16() const;
    virtual std::uint32_t GetUInt32() const;
    virtual float GetFloat() const;
    virtual double GetDouble() const;
    /// The number that an image holds, where GetDouble reads the working one.
    virtual double GetDoubleIn(ValueImage image) const;
    virtual std::chrono::year_month_day GetDate() const;

    virtual void SetInt8(std::int8_t value);
    virtual void SetInt16(std::int16_t value);
    virtual void SetInt32(std::int32_t value);
    virtual void SetUInt8(std::uint8_t value);
    virtual void SetUInt16(std::uint16_t value);
    virtual void SetUInt32(std::uint32_t value);
    virtual void SetFloat(float value);
    virtual void SetDouble(double value);

    bool IsEqual(const CValueWrapper& other) const;
    bool IsEqualToBuffer(const CBinaryBuffer& buffer) const;
    /// False while the value has an edit that is not committed.
    bool IsEqualToShadow() const;

protected:
    /// Reserves the value's bytes at the end of the set's images, so values lie in the order of their creation.
    CValueWrapper(ValueType storageType, std::size_t size, ParameterId id, IVirtualMemory& memory);

    ByteView ReadImage(ValueImage image) const;
    /// The position counts from the value's first byte.
    void WriteImage(ValueImage image, ByteView bytes, std::size_t position = 0);
    void RefreshParameter();
    static void RequireAccessor(bool supported);

private:
    // Narrow fields: every instance has hundreds of wrappers, and no image comes near 4 GB.
    const ValueType m_storageType;
    const ParameterId m_id;
    const std::uint32_t m_size;
    const std::uint32_t m_offset;
    IVirtualMemory& m_memory;
};
