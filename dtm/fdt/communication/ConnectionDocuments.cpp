#include "dtm/fdt/communication/ConnectionDocuments.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/xml/Node.h"

namespace {

constexpr std::wstring_view kNullReference = L"00000000-0000-0000-0000-000000000000";

} // namespace

std::wstring ExtractCommunicationReference(std::wstring_view response)
{
    std::wstring reference;
    CatchAndLog(L"CCommunicationProvider::ExtractCommunicationReference", [&] {
        const xml::Document document = LoadXml(response);
        reference = document.ValueAt(L"//@communicationReference");
        // Only the answer knows what this prefix stands for, if it uses it at all, so no query can name it.
        for (const xml::Node& element : document.SelectAll(L"//*")) {
            if (reference.empty()) {
                reference = element.Attribute(L"fftypes:communicationReference");
            }
        }
    });
    return reference == kNullReference ? std::wstring() : reference;
}

std::wstring BuildAbortDocument(std::wstring_view reference)
{
    return L"<?xml version='1.0' ?><FDT>\t<Abort communicationReference='" + xml::Escape(reference) + L"' /></FDT>";
}
