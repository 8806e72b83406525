#include "ui/views/advanced/records/TorqueProfile.h"

#include "ui/views/common/diagnostics/RecordReader.h"

TorqueProfile DecodeTorqueProfile(std::span<const std::uint8_t> record)
{
    constexpr double kTenths = 10;

    CRecordReader reader(record);
    TorqueProfile profile;
    for (TorqueProfile::Curve* curve :
         {&profile.maximum, &profile.minimum, &profile.average, &profile.longTermAverage}) {
        for (double& torque : *curve) {
            torque = reader.Read<std::uint16_t>() / kTenths;
        }
    }
    return profile;
}
