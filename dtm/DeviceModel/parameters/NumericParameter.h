#pragma once

#include "dtm/DeviceModel/parameters/NumericOptions.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"

#include <memory>

/// A number that the device holds in raw units and the user sees in engineering units.
class CNumericParameter : public CPrimitiveParameter {
public:
    /// Enters the default as a user would.
    void Initialize() override;

    const CNumericOptions& GetOptions() const { return *m_options; }
    /// Takes options that nobody changes, so that the numbers of every set can share them. A change copies them first.
    void ShareOptions(std::shared_ptr<const CNumericOptions> options);
    std::shared_ptr<const CNumericOptions> GetSharedOptions() const { return m_options; }
    void SetFormat(std::wstring_view format);
    void SetEditFormat(std::wstring_view format);
    double GetScale() const { return m_options->scale; }
    void SetScale(double scale);
    double GetOffset() const { return m_options->offset; }
    void SetOffset(double offset);
    void SetConverter(std::unique_ptr<INumericConverter> converter);
    void SetDefaultValue(double engineering);

    std::span<const CNumericRange> GetRanges() const { return m_options->ranges; }
    void AddRange(double minimum, double maximum);
    /// Replaces all ranges.
    void SetRange(std::vector<CNumericRange> ranges);
    /// These two start a range where there is none, and throw for an index beyond the last one.
    void SetRangeMinimum(double minimum, std::size_t index = 0);
    void SetRangeMaximum(double maximum, std::size_t index = 0);
    bool HasSingleRange(double minimum, double maximum) const;
    /// Whether the one range is that of the value type.
    bool HasNaturalRange() const;
    bool IsInRange(double raw) const;
    bool IsValueInRange() const;
    /// The bounds of the first range as the user sees them, as far as the value type holds them, or those of the value
    /// type where it has none.
    std::wstring GetMinimumText() const { return GetMinimumText(GetFirstRange()); }
    std::wstring GetMaximumText() const { return GetMaximumText(GetFirstRange()); }
    std::wstring GetMinimumText(const CNumericRange& range) const;
    std::wstring GetMaximumText(const CNumericRange& range) const;

    double EngineeringToRaw(double engineering) const;
    /// The whole conversion, by which the value and its bounds are shown.
    double RawToEngineering(double raw) const;
    double GetEngineeringNumber() const;
    std::wstring FormatValue(double value) const;
    std::wstring GetValueText() const;
    std::wstring GetEngineeringValue() const override { return GetValueText(); }
    /// A number outside the ranges is refused but stored, for the set's owner to take back. An entry that is no number
    /// is refused and leaves nothing behind: its message goes with the refusal alone.
    bool SetFromEngineeringValue(const std::wstring& text, std::wstring& message) final;

    std::optional<std::wstring> RefusalOfValue(ValueImage image = ValueImage::Working) const override
    {
        return RefusalOf(GetValueWrapper().GetDoubleIn(image));
    }

    /// What an entry of the raw value is refused with, once the value type holds it; nothing when it would be taken.
    std::optional<std::wstring> RefusalOf(double raw) const;

    /// Checks the value that the parameter holds: the ranges, then the validator.
    virtual bool CheckValue(std::wstring& message) const;
    std::wstring GetOutOfRangeText() const { return GetOutOfRangeText(GetFirstRange()); }
    std::wstring GetOutOfRangeText(const CNumericRange& range) const;
    std::wstring GetInvalidNumberText() const;

protected:
    using CPrimitiveParameter::CPrimitiveParameter;

private:
    /// False, storing nothing, when the value type cannot hold the number.
    virtual bool Store(double raw) = 0;

    std::optional<std::wstring> RefusalOutside(const CNumericRange& limit, ValueImage image) const override;

    /// The options, to change them: copied first while they are shared.
    CNumericOptions& Options();
    CNumericRange GetFirstRange() const;
    /// The part of a range that the value type can hold. A range may reach beyond it: one of -128 to 127 on an
    /// unsigned value, or one of 32 bits on a 16-bit value. What the user is told, and what a view lets him enter, is
    /// this part.
    CNumericRange HoldablePart(const CNumericRange& range) const;
    CNumericRange& GetRangeToEdit(std::size_t index);
    /// A bound as the user sees it; one of the value type, where the range leaves a side open, in a general form.
    std::wstring FormatBound(double raw, bool ofValueType) const;

    /// Never null. Changed in place only while this parameter made them and holds them alone.
    std::shared_ptr<const CNumericOptions> m_options = std::make_shared<CNumericOptions>();
    bool m_optionsShared = false; ///< Whether they came from ShareOptions.
};
