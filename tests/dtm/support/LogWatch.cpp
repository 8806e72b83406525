/*
 * Points the logger at a file in the temporary folder and returns what was added since
 * construction.
 */
#include "tests/dtm/support/LogWatch.h"

#include "dtm/foundation/log/Logger.h"
#include "platform/com/Module.h"
#include "platform/xml/Node.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::filesystem::path ProcessLogPath()
{
    return std::filesystem::temp_directory_path() / com::Module::Path().filename().replace_extension(L"log");
}

} // namespace

LogWatch::LogWatch()
{
    GetLogger().Configure(L"<Configuration truncate='1' outFile='" + xml::Escape(ProcessLogPath().native()) + L"'/>");
    // Measured after Configure, so that what the file holds by then stays out of Text.
    m_start = ReadBytes(ProcessLogPath()).size();
}

std::string LogWatch::Text() const
{
    return ReadBytes(ProcessLogPath()).substr(m_start);
}
