/*
 * Reads log settings out of XML text and answers which level applies to a category of records.
 * Parse loads the text once and hands the document to the helpers, which overwrite a default of
 * LogConfiguration only where the setting is found. ThresholdOf then works on the parsed levels
 * alone.
 */
#include "dtm/foundation/log/LogConfiguration.h"

#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/text/Numbers.h"

namespace {

std::optional<std::wstring> FindSetting(const xml::Document& document, const std::wstring& name)
{
    const xml::Node attribute = document.Select(L"//Configuration/@" + name);
    return attribute ? std::optional(attribute.GetValue()) : std::nullopt;
}

/// A setting may be given by its number, from `first` to `last`, or by its name.
template <class Enum>
void ReadChoice(Enum& choice, const std::optional<std::wstring>& setting, Enum first, Enum last,
                Enum (*byName)(std::wstring_view))
{
    if (setting) {
        // Text that is no number becomes -1, which has to lie outside `first` to `last` to reach
        // `byName`. A number out of range goes there too, as its digits, so the result of `byName`
        // replaces the default.
        const auto byNumber = static_cast<Enum>(text::TryParseInteger<int>(*setting).value_or(-1));
        choice = byNumber >= first && byNumber <= last ? byNumber : byName(*setting);
    }
}

LogFileOptions ReadFileOptions(const xml::Document& document, const std::wstring& path)
{
    LogFileOptions options{path};
    const auto readNumber = [&](std::uint32_t& number, std::wstring_view xpath) {
        number = text::TryParseInteger<std::uint32_t>(document.ValueAt(xpath)).value_or(number);
    };
    // These paths match the attribute on any element, not just on Configuration; a value that does
    // not parse keeps the default.
    readNumber(options.maxSizeInBytes, L"//@maxSizeInBytes");
    readNumber(options.numberOfMaxLogFiles, L"//@numberOfMaxLogFiles");
    options.truncate = document.ValueAt(L"//@truncate") == L"1";
    return options;
}

} // namespace

LogConfiguration LogConfiguration::Parse(std::wstring_view text)
{
    const xml::Document document = LoadXml(text);
    LogConfiguration result;
    // Without outFile, the size, count, truncate and trace settings are not looked at.
    if (const auto path = FindSetting(document, L"outFile")) {
        result.file = ReadFileOptions(document, *path);
        result.trace = document.ValueAt(L"//@trace") == L"1";
    }

    const auto readLevel = [&](LogLevel& level, const std::wstring& name) {
        ReadChoice(level, FindSetting(document, name), LogLevel::Error, LogLevel::LibraryTrace, StringToLogLevel);
    };
    readLevel(result.logLevel, L"logLevel");
    readLevel(result.logLevelCommunication, L"logLevelCommunication");

    ReadChoice(result.format, FindSetting(document, L"logFormat"), LogFormat::Csv, LogFormat::Xml, StringToLogFormat);
    const auto details = FindSetting(document, L"logFormatDetails");
    // The format has to be settled first, as it decides what the details mean: with Csv, "," is
    // the separator itself, otherwise the text picks a layout.
    if (result.format == LogFormat::Csv) {
        result.separator = details.value_or(result.separator);
    } else {
        ReadChoice(result.xmlLayout, details, LogFormatDetails::LogEntry, LogFormatDetails::Log4Net,
                   StringToLogFormatDetails);
    }
    return result;
}

LogLevel LogConfiguration::ThresholdOf(LogCategory category) const
{
    switch (category) {
    // Independent of the configured levels.
    case LogCategory::Direct:
        return LogLevel::LibraryTrace;
    case LogCategory::Communication:
        return logLevelCommunication;
    default:
        return logLevel;
    }
}
