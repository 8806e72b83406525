#pragma once

#include "dtm/foundation/errors/Location.h"
#include "platform/xml/Document.h"

/// Reads a response document of PROFIBUS DP-V1. Until one is loaded, every question throws NotInitialized.
class CDPV1XMLExtractor {
public:
    void LoadXML(std::wstring_view response);

    bool Contains(std::wstring_view xpath) const;
    /// The first match. Without one, an empty node or, when it must exist, MissingAttribute.
    xml::Node GetNode(std::wstring_view xpath, bool mustExist) const;

    bool HasCommunicationError() const;
    /// The data in hexadecimal digits; it must be there.
    std::wstring GetByteArray() const;
    /// The empty text when there is none.
    std::wstring GetErrorCode() const;

private:
    const xml::Document& Response(const CLocation& location) const;

    xml::Document m_response;
};
