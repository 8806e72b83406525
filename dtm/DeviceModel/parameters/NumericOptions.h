#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

/// Allowed values, in the device's raw units. A bound that is left at its default is no bound.
struct CNumericRange {
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();

    bool operator==(const CNumericRange&) const = default;
};

/// Converts between raw and engineering units where a scale and an offset will not do.
class INumericConverter {
public:
    virtual ~INumericConverter() = default;
    virtual double EngineeringToRaw(double engineering) const = 0;
    virtual double RawToEngineering(double raw) const = 0;
};

/// How a number is scaled, limited and shown: engineering = (raw + offset) * scale.
struct CNumericOptions {
    std::wstring format;
    std::wstring editFormat;
    std::unique_ptr<INumericConverter> converter;
    std::vector<CNumericRange> ranges;
    double offset = 0;
    double scale = 1;
    double defaultValue = 0; ///< In engineering units.
};
