/*
 * Loads a response without validating it and answers questions about it by XPath. The queries
 * reach the document through Response, which throws until a load has succeeded.
 */
#include "dtm/Profibus/access/DPV1XMLExtractor.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"

void CDPV1XMLExtractor::LoadXML(std::wstring_view response)
{
    // Emptied first, so that a failed load does not leave the previous response to be read as the
    // new one.
    m_response = nullptr;
    m_response = PassOn(L"CDPV1XMLExtractor::LoadXML", [&] {
        // These bindings are for the XPath queries: a prefix used in one is looked up here, not in
        // the response.
        const CNamespaceManager namespaces{
            {L"dt", L"urn:schemas-microsoft-com:datatypes"},
            xml::kFdtDataTypes,
            xml::kApplicationId,
            {L"profibusident", L"x-schema:FDTProfibusIdentSchema.xml"},
            {L"fdtparam", L"x-schema:DTMParameterSchema.xml"},
        };
        return LoadXml(response, kNoValidation, namespaces);
    });
}

const xml::Document& CDPV1XMLExtractor::Response(const CLocation& location) const
{
    if (!m_response) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return m_response;
}

bool CDPV1XMLExtractor::Contains(std::wstring_view xpath) const
{
    return static_cast<bool>(Response(L"CDPV1XMLExtractor::Contains").Select(xpath));
}

xml::Node CDPV1XMLExtractor::GetNode(std::wstring_view xpath, bool mustExist) const
{
    const CLocation location = L"CDPV1XMLExtractor::GetNode";
    xml::Node node = Response(location).Select(xpath);
    if (!node && mustExist) {
        throw CBaseException(location, ErrorCode::MissingAttribute, xpath);
    }
    return node;
}

bool CDPV1XMLExtractor::HasCommunicationError() const
{
    return Contains(L"//fdt:CommunicationError");
}

std::wstring CDPV1XMLExtractor::GetByteArray() const
{
    // The search covers the whole document, and the first match counts.
    return GetNode(L"//@byteArray", kMustExist).GetValue();
}

std::wstring CDPV1XMLExtractor::GetErrorCode() const
{
    // A response without an error code is the ordinary case, so its absence must not throw here.
    const xml::Node code = GetNode(L"//@errorCode", !kMustExist);
    return code ? code.GetValue() : std::wstring();
}
