#include "ui/views/advanced/console/ConsoleObject.h"

#include "platform/text/Numbers.h"
#include "ui/views/advanced/records/TorqueProfile.h"
#include "ui/views/advanced/records/VibrationHistogram.h"
#include "ui/views/common/diagnostics/RecordReader.h"

#include <algorithm>

namespace {

using Field = ConsoleObject::Field;
using enum Field::Type;

constexpr Field kTorqueFields[] = {
    {L"maxTorqueGraph", 0, UInt16, TorqueProfile::kPoints},
    {L"minTorqueGraph", 200, UInt16, TorqueProfile::kPoints},
    {L"avgTorqueGraph", 400, UInt16, TorqueProfile::kPoints},
    {L"LTAtorqueGraph", 600, UInt16, TorqueProfile::kPoints},
    {L"startDateTime", 800, Int64},
    {L"endDateTime", 808, Int64},
    {L"startPosition", 816, UInt16},
    {L"endPosition", 818, UInt16},
};

constexpr std::size_t kListedBins = 15;
constexpr Field kExposureFields[] = {
    {L"NumberOfBins", 0, UInt16},
    {L"Time", 2, UInt32, kListedBins},
    {L"NewestDateTime", VibrationOverTime::kSize, Int64, kListedBins},
};

constexpr Field kStrokeFields[] = {
    {L"MaxVib", 0, Int32, 3 * VibrationOverPosition::kBands},
    {L"DateTimeOfMaxVib", 120, Int64, VibrationOverPosition::kBands},
};

constexpr ConsoleObject kObjects[] = {
    {L"401", 0x2191, TorqueProfile::kSize, kTorqueFields},
    {L"2", 0x2002, VibrationOverTime::kSize + kListedBins * sizeof(std::int64_t), kExposureFields},
    {L"3", 0x2003, VibrationOverPosition::kSize, kStrokeFields, L"0x0003"},
    {L"4099", 0x2003, VibrationOverPosition::kSize, kStrokeFields, L"0x1003"},
    {L"8195", 0x2003, VibrationOverPosition::kSize, kStrokeFields, L"0x2003"},
    {L"0004", 0x2004, VibrationOverPosition::kSize, kStrokeFields, L"0x0004"},
    {L"4100", 0x2004, VibrationOverPosition::kSize, kStrokeFields, L"0x1004"},
    {L"8196", 0x2004, VibrationOverPosition::kSize, kStrokeFields, L"0x2004"},
};
constexpr const ConsoleObject& kTorqueObject = kObjects[0];

std::wstring ReadNumber(CRecordReader& reader, Field::Type type)
{
    switch (type) {
    case UInt16:
        return text::ToString(reader.Read<std::uint16_t>());
    case UInt32:
        return text::ToString(reader.Read<std::uint32_t>());
    case Int32:
        return text::ToString(reader.Read<std::int32_t>());
    default:
        return text::ToString(reader.Read<std::int64_t>());
    }
}

} // namespace

const ConsoleObject* ConsoleObject::Find(std::wstring_view idText)
{
    const auto found = std::ranges::find(kObjects, idText, &ConsoleObject::idText);
    return found == std::end(kObjects) ? nullptr : found;
}

bool ConsoleObject::IsOfInterest(std::uint16_t status, const ConsoleObject* object)
{
    return status == kTorqueObject.readyStatus || object == &kTorqueObject || (object && status == object->readyStatus);
}

std::vector<std::wstring> ConsoleObject::List(std::span<const std::uint8_t> record) const
{
    std::vector<std::wstring> lines;
    for (const Field& field : fields) {
        CRecordReader reader(record);
        reader.Take(field.offset);
        std::wstring& line = lines.emplace_back(std::wstring(field.label) + suffix + L": ");
        for (std::size_t index = 0; index < field.count; ++index) {
            line += ReadNumber(reader, field.type);
        }
    }
    return lines;
}
