/*
 * Turns a list of channels into text and back. The text is a signature line, then for each channel
 * a heading with its point count and name followed by one line per point, and an end line. Parse
 * walks that order with a Reader, which holds the rest of the text and a line number, so a failed
 * check can name the line it reached. As the count is what separates points from the next heading,
 * Format and Parse must change together.
 */
#include "ui/widgets/plot/PlotFile.h"

#include "platform/com/Error.h"
#include "platform/com/File.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <charconv>

namespace PlotFile {

namespace {

constexpr std::string_view kSignature = "Kestrovane plot 1";
constexpr std::string_view kChannel = "channel ";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kNewLine = "\r\n";
// Format writes none, but Parse drops one at the start, as the signature would not match with it
// in front.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The shortest text that reads back as the same double.
void AppendNumber(std::string& text, double value)
{
    // The longest result, such as -2.2250738585072014e-308, has 24 characters, so the conversion
    // cannot run out of room and its error code is not looked at.
    char digits[32];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

/// Hands out a text line by line, and knows where a fault is.
class Reader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit Reader(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.find_first_not_of(kNewLine) == m_rest.npos; }

    std::string_view Line()
    {
        // Counted before the check, so that a text that stops too early is reported at the line
        // that is missing.
        ++m_line;
        Expect(!m_rest.empty());
        std::string_view line = m_rest.substr(0, m_rest.find('\n'));
        // The extra one is the line feed, which a last line may lack. "ab\r\n" takes four
        // characters off the rest and answers "ab".
        m_rest.remove_prefix(std::min(line.size() + 1, m_rest.size()));
        line.remove_suffix(line.ends_with('\r') ? 1 : 0);
        return line;
    }

    /// Takes a number off the front of a line, with the blank that follows it.
    template <class Number>
    Number Take(std::string_view& line) const
    {
        const std::string_view word = line.substr(0, line.find(' '));
        line.remove_prefix(std::min(word.size() + 1, line.size()));
        Number number{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // The whole word must be a number: "12x" stops at the x and fails, as do an empty word and
        // a value out of range.
        Expect(error == std::errc() && end == word.data() + word.size());
        return number;
    }

    void Expect(bool condition) const
    {
        if (!condition) {
            throw com::Error(HRESULT_FROM_WIN32(ERROR_INVALID_DATA),
                             L"Not a plot file, or damaged in line " + std::to_wstring(m_line));
        }
    }

private:
    std::string_view m_rest;
    int m_line = 0;
};

Channel ReadChannel(Reader& reader, std::string_view heading)
{
    reader.Expect(heading.starts_with(kChannel));
    heading.remove_prefix(kChannel.size());
    // What follows the count is the name, blanks included: "channel 2 Flow rate" gives 2 and "Flow
    // rate".
    const auto count = reader.Take<size_t>(heading);
    Channel channel{text::FromUtf8(heading)};
    // No room is reserved for the count, so a damaged, huge one ends in a failed line and not in a
    // huge allocation.
    while (channel.points.size() < count) {
        std::string_view line = reader.Line();
        // Braces evaluate from left to right, which makes the first number x. The arguments of a
        // function call would have no such order.
        channel.points.push_back({reader.Take<double>(line), reader.Take<double>(line)});
        reader.Expect(line.empty());
    }
    return channel;
}

} // namespace

std::string Format(const Content& content)
{
    std::string text = std::string(kSignature).append(kNewLine);
    for (const Channel& channel : content) {
        // The rest of such a name would be read back as a point. Write calls this before it
        // touches the file.
        if (channel.name.find_first_of(L"\r\n") != channel.name.npos) {
            throw com::Error(E_INVALIDARG, L"The name of a channel has more than one line");
        }
        text.append(kChannel)
            .append(std::to_string(channel.points.size()) + ' ' + text::ToUtf8(channel.name))
            .append(kNewLine);
        for (const PlotPoint& point : channel.points) {
            AppendNumber(text, point.x);
            text += ' ';
            AppendNumber(text, point.y);
            text += kNewLine;
        }
    }
    return text.append(kEnd).append(kNewLine);
}

Content Parse(std::string_view text)
{
    Reader reader(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    reader.Expect(reader.Line() == kSignature);
    Content content;
    // Without an end line, Line throws when the text runs out, so a recording that was cut off is
    // not taken for a shorter one.
    for (std::string_view line = reader.Line(); line != kEnd; line = reader.Line()) {
        content.push_back(ReadChannel(reader, line));
    }
    reader.Expect(reader.AtEnd());
    return content;
}

Content Read(const std::filesystem::path& path)
{
    return Parse(win::ReadWholeFile(path));
}

void Write(const std::filesystem::path& path, const Content& content)
{
    win::WriteWholeFile(path, Format(content));
}

} // namespace PlotFile
