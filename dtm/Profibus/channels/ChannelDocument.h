#pragma once

#include "dtm/fdt/channel/ChannelAttribute.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "platform/xml/Document.h"

constexpr ChannelAttribute kChannelVersionName{L"name", L"//FDTChannelType/fdt:VersionInformation/@name"};

enum class SignalType { Input, Output };

/// What a channel carries, and where that lies in the cyclic data of its direction.
struct ProcessValue {
    std::wstring_view channelId;
    std::uint32_t number;
    SignalType signalType;
    DataType dataType;
    std::size_t bitPosition;
    std::size_t bitLength;
};

/// The parameter document of a PROFIBUS channel, with nothing filled in.
xml::Document CreateProfibusChannelDocument();

/// Without a value its attributes become empty. Those that the document lacks are not added.
void WriteProcessValue(const xml::Document& document, const ProcessValue* value);

/// Throws InvalidXmlFormat for a text that describes no channel, and InvalidTagCharacter.
xml::Document ValidateChannelParameters(std::wstring_view text, bool validate);
