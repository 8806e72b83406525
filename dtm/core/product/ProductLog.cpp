#include "dtm/core/product/ProductLog.h"

#include "dtm/core/product/Product.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/system/Paths.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Node.h"

#include <filesystem>

std::wstring BuildLogConfiguration(std::wstring_view logDirectory)
{
    const std::wstring file = xml::Escape(CombinePath(logDirectory, Product::kLogFile));
    return L"<Configuration outFile='" + file + L"' logLevel='LOG_LEVEL_LIBRARY_TRACE' maxSizeInBytes='" +
           text::ToString(Product::kLogFileLimitBytes) + L"' numberOfMaxLogFiles='" +
           text::ToString(Product::kLogFiles) + L"' />";
}

std::wstring GetUserLogDirectory()
{
    const std::wstring data = GetLocalAppDataDirectory();
    return data.empty() ? data : CombinePath(CombinePath(data, Product::kUserLogFolder), {});
}

bool ConfigureProductLog(CLogger& logger, std::wstring_view dtmDirectory, std::wstring_view userDirectory)
{
    if (CanCreateFilesIn(dtmDirectory) && logger.Configure(BuildLogConfiguration(dtmDirectory))) {
        return true;
    }
    // Without a folder of its own the log would land in whatever folder the frame happens to work in.
    if (userDirectory.empty()) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(userDirectory), ignored);
    return logger.Configure(BuildLogConfiguration(userDirectory));
}
