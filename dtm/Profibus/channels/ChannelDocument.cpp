/*
 * Builds the blank channel document, fills or clears the attributes that describe a process value,
 * and checks a document that arrives as text. The attribute paths and the template belong
 * together, since each path has to find its attribute there.
 */
#include "dtm/Profibus/channels/ChannelDocument.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"

namespace {

// Carries the process attributes empty, because WriteProcessValue does not add one that is absent.
constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0'?>"
    L"<FDT xmlns='x-schema:FDTProfibusChannelParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<FDTChannelType><fdt:VersionInformation name='' vendor='' version='1.0' date='2007-08-14' /></FDTChannelType>"
    L"<FDTChannel fdt:tag='' fdt:id='' protectedByChannelAssignment='0' number='0' fdt:dataType='' fdt:signalType=''"
    L" frameApplicationTag=''><DpAddress bitLength='' bitPosition='' /></FDTChannel></FDT>";

constexpr ChannelAttribute kSignalType{L"signalType", L"/FDT/*/@fdt:signalType"};
constexpr ChannelAttribute kDataType{L"dataType", L"/FDT/*/@fdt:dataType"};
constexpr ChannelAttribute kNumber{L"number", L"/FDT/*/@number"};
// The search covers the whole document, so the path does not depend on which element holds the
// address.
constexpr ChannelAttribute kBitLength{L"bitLength", L"//@bitLength"};
constexpr ChannelAttribute kBitPosition{L"bitPosition", L"//@bitPosition"};

} // namespace

xml::Document CreateProfibusChannelDocument()
{
    return LoadXml(kTemplate);
}

void WriteProcessValue(const xml::Document& document, const ProcessValue* value)
{
    if (!value) {
        // Empty rather than 0, since 0 is a proper number and bit position for a real channel.
        for (const ChannelAttribute& attribute : {kSignalType, kDataType, kBitPosition, kBitLength, kNumber}) {
            attribute.Write(document, L"");
        }
        return;
    }
    kSignalType.Write(document, value->signalType == SignalType::Input ? L"input" : L"output");
    kDataType.Write(document, DataTypeToString(value->dataType));
    kBitPosition.Write(document, value->bitPosition);
    kBitLength.Write(document, value->bitLength);
    kNumber.Write(document, value->number);
}

xml::Document ValidateChannelParameters(std::wstring_view text, bool validate)
{
    const CLocation location = L"CProfibusProcessChannel::ValidateChannelParameters";
    const xml::Document document = LoadXml(text, validate);
    // A document without a channel id counts as no channel at all, so this comes before the check
    // of the tag.
    if (!document.Select(kChannelId.path)) {
        throw CBaseException(location, ErrorCode::InvalidXmlFormat, text);
    }
    VerifyChannelTag(location, document);
    return document;
}
