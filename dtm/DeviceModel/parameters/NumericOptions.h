#pragma once

#include "dtm/foundation/text/TextPool.h"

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

/// How a number is scaled, limited and shown: engineering = (raw + offset) * scale. The formats are pooled, for every
/// instance gives its numbers the same few.
struct CNumericOptions {
    const std::wstring* format = &PooledText({});
    const std::wstring* editFormat = format;
    std::shared_ptr<const INumericConverter> converter; ///< Its answers depend on nothing else, so copies share it.
    std::vector<CNumericRange> ranges;
    double offset = 0;
    double scale = 1;
    double defaultValue = 0; ///< In engineering units.

    bool operator==(const CNumericOptions&) const = default;
};
