#include "dtm/foundation/errors/Location.h"

#include "platform/text/Encoding.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

std::wstring FormatLocation(std::wstring_view function, std::wstring_view file, int line)
{
    return text::Format(L"%s (%s:%d)", function, file, line);
}

std::wstring FormatLocation(std::wstring_view function, std::source_location source)
{
    const std::wstring file = text::AfterLastOf(text::FromUtf8(source.file_name()), L"/\\");
    return FormatLocation(function, text::BeforeFirstOf(file, L"."), static_cast<int>(source.line()));
}
