#include "dtm/foundation/log/RecordLayout.h"

#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <array>

namespace {

constexpr std::size_t kFieldCount = 7;
constexpr std::wstring_view kTextTimePattern = L"%04d-%02d-%02d %02d:%02d:%02d,%03d";

/// Time, thread, level, logger, location, message and details.
template <class T>
using Fields = std::array<T, kFieldCount>;

/// A text from the device is filled up with zeros, which would end the record for the debugger and for most viewers.
std::wstring UpToZero(std::wstring_view text)
{
    return std::wstring(text.substr(0, text.find(L'\0')));
}

std::wstring FormatTime(const SYSTEMTIME& time, std::wstring_view pattern)
{
    return text::Format(pattern, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                        time.wMilliseconds);
}

Fields<std::wstring> FieldsOf(const LogRecord& record, std::wstring_view timePattern)
{
    return {FormatTime(record.time, timePattern),
            text::ToString(record.thread),
            text::ToString(static_cast<int>(record.level)),
            UpToZero(record.logger),
            UpToZero(record.location),
            UpToZero(record.message),
            UpToZero(record.details)};
}

class CTextLayout final : public CRecordLayout {
public:
    explicit CTextLayout(std::wstring separator) : m_separator(std::move(separator)) {}

    std::wstring Format(const LogRecord& record) override
    {
        constexpr Fields<std::wstring_view> kPatterns = {L"%s",     L"[TID=%s]", L"%s",    L"\"%s\"",
                                                         L"\"%s\"", L"\"%s\"",   L"\"%s\""};
        const Fields<std::wstring> fields = FieldsOf(record, kTextTimePattern);
        std::wstring line;
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            line += text::Format(kPatterns[field], fields[field]) + m_separator;
        }
        return line + L'\n';
    }

private:
    std::wstring m_separator;
};

struct XmlForm {
    std::wstring_view text;
    std::wstring_view timePattern;
    /// Where the fields go, from the root.
    Fields<std::wstring_view> xpaths;
};

constexpr XmlForm kLogEntry{
    L"<LogEntry><TimeStamp/><Thread/><Level/><Logger/><Class/><Message/><Details/></LogEntry>",
    L"%04d-%02d-%02d %02d:%02d:%02d.%03d",
    {L"TimeStamp", L"Thread", L"Level", L"Logger", L"Class", L"Message", L"Details"},
};

// Viewers expect the prefix without a declaration, which no parser takes. The colons are put in afterwards.
constexpr XmlForm kLog4Net{
    L"<log4net_event logger='' timestamp='' thread='' level='1'>"
    L"<log4net_message/>"
    L"<log4net_properties><log4net_data name='Details' value=''/></log4net_properties>"
    L"<log4net_locationInfo class='' method='' file='' line=''/>"
    L"</log4net_event>",
    L"%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00",
    {L"@timestamp", L"@thread", L"@level", L"@logger", L"log4net_locationInfo/@class", L"log4net_message",
     L"log4net_properties/log4net_data/@value"},
};

constexpr std::wstring_view kIndentingStyleSheet =
    L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    L"<xsl:output method='xml' indent='yes'/>"
    L"<xsl:template match='@* | node()'><xsl:copy><xsl:apply-templates select='@* | node()'/></xsl:copy></xsl:template>"
    L"</xsl:stylesheet>";

class CXmlLayout final : public CRecordLayout {
public:
    explicit CXmlLayout(const XmlForm& form) : m_timePattern(form.timePattern), m_record(LoadXml(form.text))
    {
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            m_nodes[field] = m_record.Root().Select(form.xpaths[field]);
        }
    }

    std::wstring Format(const LogRecord& record) override
    {
        const Fields<std::wstring> fields = FieldsOf(record, m_timePattern);
        for (std::size_t field = 0; field < kFieldCount; ++field) {
            m_nodes[field].SetValue(fields[field]);
        }
        m_record.Transform(m_styleSheet, m_output);
        if (const xml::Node declaration = m_output.FirstChild(); !declaration.IsElement()) {
            declaration.Remove();
        }

        std::wstring element = text::ReplaceAll(m_output.Xml(), L"<log4net_", L"<log4net:");
        element = text::ReplaceAll(element, L"/log4net_", L"/log4net:");
        // The file gets a carriage return with every line feed.
        return text::ReplaceAll(element, L">\r", L"> ");
    }

private:
    std::wstring_view m_timePattern;
    xml::Document m_record;
    Fields<xml::Node> m_nodes;
    xml::Document m_styleSheet = LoadXml(kIndentingStyleSheet);
    xml::Document m_output = xml::Document::Create();
};

} // namespace

std::wstring FormatLogTime(const SYSTEMTIME& time)
{
    return FormatTime(time, kTextTimePattern);
}

std::unique_ptr<CRecordLayout> CRecordLayout::Create(const LogConfiguration& configuration)
{
    if (configuration.format == LogFormat::Csv) {
        return std::make_unique<CTextLayout>(configuration.separator);
    }
    return std::make_unique<CXmlLayout>(configuration.xmlLayout == LogFormatDetails::Log4Net ? kLog4Net : kLogEntry);
}
