#include "dtm/fdt/channel/ChannelAttribute.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLUtilities.h"

std::wstring ChannelAttribute::Read(const xml::Node& document) const
{
    return CXMLUtilities::GetNodeValue(document, path);
}

void ChannelAttribute::Write(const xml::Node& document, const xml::Value& value) const
{
    CXMLUtilities::SetNodeValue(document, path, value);
}

std::wstring MakeChannelPropertyKey(std::wstring_view channelId, const ChannelAttribute& attribute,
                                    std::wstring_view protocolKey)
{
    constexpr std::wstring_view kSeparator = L"::";
    std::wstring key = L"ChannelProperty";
    key.append(kSeparator).append(channelId);
    if (!protocolKey.empty()) {
        key.append(kSeparator).append(protocolKey);
    }
    return key.append(kSeparator).append(attribute.name);
}

bool IsValidChannelTag(std::wstring_view tag)
{
    return tag.find(L'/') == tag.npos;
}

void VerifyChannelTag(const CLocation& location, const xml::Node& document)
{
    if (const std::wstring tag = kChannelTag.Read(document); !IsValidChannelTag(tag)) {
        throw CBaseException(location, ErrorCode::InvalidTagCharacter, tag);
    }
}
