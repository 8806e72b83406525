#include "ui/views/common/files/NumberFile.h"

#include "platform/com/File.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <stdexcept>

namespace NumberFile {

std::string Format(std::span<const double> numbers)
{
    constexpr int kDigits = 6;
    std::wstring lines;
    for (const double number : numbers) {
        lines += text::FormatGeneral(number, kDigits) + L"\r\n";
    }
    return text::ToUtf8(lines);
}

std::vector<float> Parse(std::string_view text, std::size_t count, Empty empty)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::wstring lines = text::FromUtf8(text);
    std::wstring_view rest = lines;
    std::vector<float> numbers;
    while (numbers.size() < count) {
        const text::ScannedDouble number = text::ScanDouble(rest);
        if (number.length == 0 || number.outOfRange || std::abs(number.value) > std::numeric_limits<float>::max()) {
            break;
        }
        numbers.push_back(static_cast<float>(number.value));
        rest.remove_prefix(number.length);
    }
    if (numbers.empty() && count > 0 && empty == Empty::Refused) {
        throw std::runtime_error("The file holds no number");
    }
    numbers.resize(count);
    return numbers;
}

std::vector<float> Read(const std::filesystem::path& path, std::size_t count, Empty empty)
{
    return Parse(win::ReadWholeFile(path), count, empty);
}

void Write(const std::filesystem::path& path, std::span<const double> numbers)
{
    win::WriteWholeFile(path, Format(numbers));
}

} // namespace NumberFile
