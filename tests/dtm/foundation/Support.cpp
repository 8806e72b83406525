/*
 * Notes the log's size when a watch starts and returns only the bytes that come after it.
 */
#include "tests/dtm/foundation/Support.h"

#include "dtm/foundation/log/Logger.h"
#include "platform/xml/Node.h"

namespace {

std::filesystem::path ProcessLogPath()
{
    return std::filesystem::temp_directory_path() / L"foundation.log";
}

} // namespace

LogWatch::LogWatch()
{
    // The path is escaped because it becomes an XML attribute value.
    GetLogger().Configure(L"<Configuration truncate='1' outFile='" + xml::Escape(ProcessLogPath().native()) + L"'/>");
    m_start = ReadBytes(ProcessLogPath()).size();
}

std::string LogWatch::Text() const
{
    return ReadBytes(ProcessLogPath()).substr(m_start);
}
