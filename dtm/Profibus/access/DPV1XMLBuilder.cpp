/*
 * Writes a request by parsing a small text skeleton, a root with one empty request element, and
 * then setting the values as attributes on the parsed nodes, so that no value is pasted into
 * markup. The schema version is the only state, and only the connect request depends on it.
 */
#include "dtm/Profibus/access/DPV1XMLBuilder.h"

#include "dtm/foundation/xml/XMLLoader.h"

namespace {

constexpr SchemaVersion kFirstVersionWithSystemTag{1, 2, 1, 0};

// The texts that are not empty begin with a blank, because they are appended directly behind the
// closing quote of the root's own namespace.
constexpr std::wstring_view kNoPrefixes;
constexpr std::wstring_view kFdtPrefix = LR"( xmlns:fdt="x-schema:FDTDataTypesSchema.xml")";
constexpr std::wstring_view kFdtAndParameterPrefixes =
    LR"( xmlns:fdt="x-schema:FDTDataTypesSchema.xml" xmlns:fdtparam="x-schema:DTMParameterSchema.xml")";

/// The request element of a new document whose root declares the prefixes.
xml::Node NewRequest(std::wstring_view prefixes, std::wstring_view name, xml::AttributeList attributes)
{
    std::wstring text = LR"(<?xml version="1.0" ?><FDT xmlns="x-schema:FDTProfibusDPV1CommunicationSchema.xml")";
    text.append(prefixes).append(L"><").append(name).append(L"/></FDT>");
    // The skeleton has no white space between its elements, so the first child is the request
    // itself. The document object is a temporary; DocumentOf gets back to the document through the
    // node.
    const xml::Node request = LoadXml(text).Root().FirstChild();
    request.SetAttributes(attributes);
    return request;
}

std::wstring DocumentOf(const xml::Node& request)
{
    return request.OwnerDocument().Xml();
}

} // namespace

std::wstring CDPV1XMLBuilder::CreateReadRequest(std::uint8_t slot, std::uint8_t index,
                                                std::wstring_view reference) const
{
    return DocumentOf(NewRequest(kNoPrefixes, L"ReadRequest",
                                 {{L"slot", slot}, {L"index", index}, {L"communicationReference", reference}}));
}

std::wstring CDPV1XMLBuilder::CreateWriteRequest(std::uint8_t slot, std::uint8_t index, std::wstring_view reference,
                                                 std::wstring_view data) const
{
    const xml::Node request = NewRequest(kFdtPrefix, L"WriteRequest",
                                         {{L"slot", slot}, {L"index", index}, {L"communicationReference", reference}});
    // The prefix of this element has to be declared at the root, hence the other prefix text than
    // in a read request.
    request.AddElement(L"fdt:CommunicationData", {{L"byteArray", data}});
    return DocumentOf(request);
}

std::wstring CDPV1XMLBuilder::CreateConnectRequest(std::uint8_t busAddress, std::uint8_t api,
                                                   std::wstring_view systemTag) const
{
    const bool withTag = m_version >= kFirstVersionWithSystemTag && !systemTag.empty();
    const xml::Node request =
        NewRequest(withTag ? kFdtPrefix : kNoPrefixes, L"ConnectRequest", {{L"api", api}, {L"busAddress", busAddress}});
    if (withTag) {
        request.SetAttribute(L"fdt:systemTag", systemTag);
    }
    return DocumentOf(request);
}

std::wstring CDPV1XMLBuilder::CreateDisconnectRequest(std::uint8_t busAddress, std::uint8_t api,
                                                      std::wstring_view reference) const
{
    return DocumentOf(NewRequest(kNoPrefixes, L"DisconnectRequest",
                                 {{L"api", api}, {L"busAddress", busAddress}, {L"communicationReference", reference}}));
}

std::wstring CDPV1XMLBuilder::CreateAbortRequest(std::wstring_view reference) const
{
    // The reference alone names the connection, so unlike a disconnect request this one carries
    // neither address nor API.
    return DocumentOf(NewRequest(kFdtAndParameterPrefixes, L"Abort", {{L"communicationReference", reference}}));
}
