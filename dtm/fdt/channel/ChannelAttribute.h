#pragma once

#include "dtm/foundation/errors/Location.h"
#include "platform/xml/Document.h"

/// The parameter document of a channel for a protocol that has no schema of its own.
constexpr std::wstring_view kBasicChannelTemplate =
    L"<?xml version='1.0'?>"
    L"<FDT xmlns='x-schema:FDTBasicChannelParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"\t<FDTChannelType>\t\t<fdt:VersionInformation name='' />\t</FDTChannelType>"
    L"\t<FDTBasicChannel fdt:tag='CHANNEL_TAG' fdt:id='CHANNEL_ID'/></FDT>";

/// One attribute of the channel parameter documents.
struct ChannelAttribute {
    /// Under which it is stored as a channel property.
    std::wstring_view name;
    std::wstring_view path;

    /// The empty text when the document does not have it.
    std::wstring Read(const xml::Node& document) const;
    /// Does nothing when the document does not have it.
    void Write(const xml::Node& document, const xml::Value& value) const;
};

constexpr ChannelAttribute kChannelId{L"id", L"/FDT/*/@fdt:id"};
constexpr ChannelAttribute kChannelTag{L"tag", L"/FDT/*/@fdt:tag"};
constexpr ChannelAttribute kChannelProtection{L"protectedByChannelAssignment", L"/FDT/*/@protectedByChannelAssignment"};
constexpr ChannelAttribute kChannelFrameApplicationTag{L"frameApplicationTag", L"//@frameApplicationTag"};

/// "ChannelProperty::id::name" or, for a channel with a document for each protocol, "ChannelProperty::id::key::name".
std::wstring MakeChannelPropertyKey(std::wstring_view channelId, const ChannelAttribute& attribute,
                                    std::wstring_view protocolKey = {});

/// A slash would split the channel's path.
bool IsValidChannelTag(std::wstring_view tag);

/// Throws InvalidTagCharacter unless the tag of the document is valid.
void VerifyChannelTag(const CLocation& location, const xml::Node& document);
