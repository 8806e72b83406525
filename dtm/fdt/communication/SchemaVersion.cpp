#include "dtm/fdt/communication/SchemaVersion.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"

namespace {

constexpr const wchar_t* kParse = L"SchemaVersion::Parse";

} // namespace

void SchemaVersion::Read(std::wstring_view text)
{
    const std::size_t point = text.find(L'.');
    if (point == text.npos) {
        throw CBaseException(kParse, ErrorCode::SchemaVersionError);
    }
    major = static_cast<std::uint32_t>(CConversions::to_long(text.substr(0, point)));

    std::wstring_view digits = text.substr(text.rfind(L'.') + 1);
    for (std::uint32_t* part : {&minor, &release, &build}) {
        if (!digits.empty()) {
            *part = text::TryParseInteger<std::uint32_t>(digits.substr(0, 1)).value_or(0);
            digits.remove_prefix(1);
        }
    }
}

void SchemaVersion::Parse(std::wstring_view text) noexcept
{
    CatchAndLog(kParse, [&] { Read(text); });
}
