#pragma once

#include "platform/xml/Document.h"

class CBusInformation;

/// The document that describes a DTM instance to the frame, and by which the frame changes it. What it says of the
/// data set is the data set's owner's alone: the document writes that itself as it fills in, and no holder can set it.
/// Queries on it may use the prefix dtmPara for its own namespace.
class CDTMParameterDocument {
public:
    virtual ~CDTMParameterDocument() = default;

    /// The text, after a document that is bound to a DTM has been brought up to date.
    virtual std::wstring GetParameters() = 0;
    virtual std::wstring GetTag() const = 0;
    virtual void SetTag(std::wstring_view tag) = 0;
    /// The empty text while nothing is loaded.
    virtual std::wstring GetXML() const = 0;
    /// Replaces the BusInformation element.
    virtual void UpdateBusInformation(const CBusInformation& busInformation) = 0;
    /// Lets the bus information read itself from this document.
    virtual void WriteTo(CBusInformation& busInformation) const = 0;
    virtual void LoadTemplate(std::wstring_view text) = 0;
    virtual void LoadTemplateFromFile(std::wstring_view path) = 0;
    virtual xml::Document GetDocument() const = 0;
    virtual bool HasExportedVariables() const = 0;
};
