#include "dtm/core/product/ProductLog.h"

#include "dtm/core/product/Product.h"
#include "platform/system/Paths.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Node.h"

std::wstring BuildLogConfiguration(std::wstring_view dtmDirectory)
{
    const std::wstring file = xml::Escape(CombinePath(dtmDirectory, Product::kLogFile));
    return L"<Configuration outFile='" + file + L"' logLevel='LOG_LEVEL_LIBRARY_TRACE' maxSizeInBytes='" +
           text::ToString(Product::kLogFileLimitBytes) + L"' numberOfMaxLogFiles='" +
           text::ToString(Product::kLogFiles) + L"' />";
}
