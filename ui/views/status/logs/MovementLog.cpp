#include "ui/views/status/logs/MovementLog.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "ui/views/common/diagnostics/RecordReader.h"
#include "ui/views/common/diagnostics/TimeStamp.h"

#include <algorithm>

namespace {

constexpr std::size_t kUnusedSize = 4;
constexpr std::size_t kTextSize = 32;

MovementRecord DecodeRecord(CRecordReader& reader)
{
    MovementRecord record{};
    record.id = reader.Read<std::uint16_t>();
    reader.Take(kUnusedSize);
    record.timeStamp = reader.Read<std::int32_t>();
    record.position = reader.Read<std::uint16_t>();
    record.speed = reader.Read<std::int16_t>();
    record.torque = reader.Read<std::uint16_t>();
    record.motorTemperature = reader.Read<std::int16_t>();
    record.demand = reader.Read<std::uint16_t>();
    record.deadband = reader.Read<std::uint16_t>();
    record.proportionalBand = reader.Read<std::uint16_t>();
    const std::span<const std::uint8_t> characters = reader.Take(kTextSize);
    record.itemText = text::FromAnsi(std::string(characters.begin(), std::ranges::find(characters, 0)));
    return record;
}

std::wstring TimeText(std::int32_t seconds)
{
    // What the log shows of a time that has no date.
    constexpr const wchar_t* kNoDate = L"0-1-1900 0:0:0";
    return seconds < 0 ? kNoDate : TimeStampText(static_cast<std::uint32_t>(seconds));
}

std::wstring Tenths(int value)
{
    return text::FormatFixed(value / 10.0, 1);
}

} // namespace

std::array<std::wstring, MovementRecord::kColumns> MovementRecord::Texts() const
{
    return {
        text::ToString(id),       TimeText(timeStamp), Tenths(position), text::ToString(WholeRpm()), Tenths(torque),
        Tenths(motorTemperature), Tenths(demand),      Tenths(deadband), Tenths(proportionalBand),   itemText,
    };
}

std::vector<MovementRecord> DecodeMovementLog(std::span<const std::uint8_t> response)
{
    CRecordReader reader(response);
    std::vector<MovementRecord> records(std::min<std::size_t>(reader.Read<std::uint16_t>(), kMovementLogRecords));
    std::ranges::generate(records, [&] { return DecodeRecord(reader); });
    return records;
}
