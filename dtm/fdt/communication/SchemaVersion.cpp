#include "dtm/fdt/communication/SchemaVersion.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"

void SchemaVersion::Parse(std::wstring_view text) noexcept
{
    const CLocation location = L"SchemaVersion::Parse";
    CatchAndLog(location, [&] {
        const std::size_t point = text.find(L'.');
        if (point == text.npos) {
            throw CBaseException(location, ErrorCode::SchemaVersionError);
        }
        major = CConversions::to_ulong(text.substr(0, point));

        std::wstring_view digits = text.substr(text.rfind(L'.') + 1);
        for (std::uint32_t* part : {&minor, &release, &build}) {
            if (!digits.empty()) {
                *part = text::TryParseInteger<std::uint32_t>(digits.substr(0, 1)).value_or(0);
                digits.remove_prefix(1);
            }
        }
    });
}
