/*
 * Translates between the XML documents of the FDT Profibus DP-V1 communication and the rig's
 * Request. Parse finds the kind by the element's name and reads the fields that this kind carries;
 * Response takes such a Request and builds the matching answer as text, repeating its address and
 * reference. The table of names links both directions, so its order must follow Request::Kind.
 */
#include "rig/actuator/BusDocuments.h"

#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"

#include <algorithm>

namespace rig {
namespace {

struct KindNames {
    std::wstring_view request;
    std::wstring_view response;
    std::string_view word;
};

/// In the order of Request::Kind.
constexpr KindNames kKinds[] = {
    {L"ConnectRequest", L"ConnectResponse", "connect"},
    {L"DisconnectRequest", L"DisconnectResponse", "disconnect"},
    {L"ReadRequest", L"ReadResponse", "read"},
    {L"WriteRequest", L"WriteResponse", "write"},
    {L"Abort", L"Abort", "abort"},
};

const KindNames& NamesOf(Request::Kind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

bool IsTransaction(Request::Kind kind)
{
    // Reads and writes are addressed by slot and index, connecting and disconnecting by bus
    // address.
    return kind == Request::Kind::Read || kind == Request::Kind::Write;
}

std::wstring FdtDocument(const std::wstring& content,
                         const std::wstring& schema = L"FDTProfibusDPV1CommunicationSchema")
{
    return L"<?xml version='1.0'?><FDT xmlns='x-schema:" + schema +
           L".xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" + content + L"</FDT>";
}

std::wstring Attribute(const std::wstring& name, const xml::Value& value)
{
    // The leading blank lets calls be chained behind an element name. Escape also replaces single
    // quotes, so the value cannot end the literal early.
    return L' ' + name + L"='" + xml::Escape(value.Text()) + L'\'';
}

} // namespace

Request Request::Parse(std::wstring_view document)
{
    // The request is the first element below the root; without one, at throws std::out_of_range.
    const xml::Node element = xml::Document::Parse(document).Root().Elements().at(0);
    // A missing attribute reads as an empty text, on which stoi throws std::invalid_argument.
    const auto number = [&](std::wstring_view name) { return std::stoi(element.Attribute(name)); };

    const auto names = std::ranges::find(kKinds, element.LocalName(), &KindNames::request);
    if (names == std::end(kKinds)) {
        throw std::invalid_argument("Not a DP-V1 request: " + text::ToUtf8(document));
    }
    // The position in the table becomes the kind: ReadRequest stands at index 2 and gives the
    // third enumerator.
    Request request{.kind = static_cast<Kind>(names - std::begin(kKinds)),
                    .reference = element.Attribute(L"communicationReference"),
                    .document = std::wstring(document)};
    if (IsTransaction(request.kind)) {
        request.address = {number(L"slot"), number(L"index")};
    } else if (request.kind != Kind::Abort) {
        request.busAddress = number(L"busAddress");
    }
    if (request.kind == Kind::Write) {
        request.data = Hex(text::ToUtf8(element.Elements().at(0).Attribute(L"byteArray")));
    }
    return request;
}

std::string Request::Text() const
{
    std::string line(NamesOf(kind).word);
    if (kind != Kind::Abort) {
        line += ' ' + (IsTransaction(kind) ? address.Text() : std::to_string(busAddress));
    }
    // Data comes last and only if there is some, so connecting to address 5 reads "connect 5", and
    // an abort is just "abort".
    return data.empty() ? line : line + ' ' + ToHex(data);
}

std::wstring Response(const Request& request, std::wstring_view errorCode, std::string_view byteArray)
{
    const std::wstring name(NamesOf(request.kind).response);
    std::wstring element = L'<' + name;
    element += IsTransaction(request.kind)
                   ? Attribute(L"slot", request.address.slot) + Attribute(L"index", request.address.index)
                   : Attribute(L"api", 0) + Attribute(L"busAddress", request.busAddress);
    element += Attribute(L"communicationReference", request.reference) + Attribute(L"errorCode", errorCode) + L'>';
    // Only the answer to a read carries data; for other kinds byteArray is ignored.
    if (request.kind == Request::Kind::Read) {
        element += L"<fdt:CommunicationData" + Attribute(L"byteArray", text::FromUtf8(byteArray)) + L"/>";
    }
    return FdtDocument(element + L"</" + name + L'>');
}

std::wstring CommunicationErrorResponse()
{
    return FdtDocument(L"<fdt:CommunicationError communicationError='timeout' tag='Rig'/>");
}

std::wstring SupportedProtocols()
{
    // Names its own schema in place of the default one, which is for communication documents.
    return FdtDocument(L"<fdt:BusCategories><fdt:BusCategory busCategory='036D1499-387B-11D4-86E1-00E0987270B9' "
                       L"busCategoryName='Profibus DP/V1'/></fdt:BusCategories>",
                       L"DTMProtocolsSchema");
}

} // namespace rig
