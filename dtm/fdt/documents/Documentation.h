#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"
#include "platform/xml/Document.h"

/// Writes the printable documentation of a DTM: nested lists of values. It keeps a current list, which takes the next
/// entry, and a current variable, which takes unit, range and status. A call out of order throws NotInitialized.
class CDocumentation {
public:
    /// Starts anew, with the root list as the current one.
    void CreateDocument(std::wstring_view title, std::wstring_view name, std::wstring_view vendor,
                        std::wstring_view version, std::wstring_view date, std::wstring_view listName);

    /// Opens a list within the current one.
    void PushVariableList(std::wstring_view name);
    /// Closes the current list, unless it is the root.
    void GetDocumentVariables();

    void AddDocumentVariable(std::wstring_view name, std::wstring_view display, Validity validity);
    void SetStatusFlag(Validity validity);
    /// These two add nothing when they are given only empty texts.
    void AddUnit(std::wstring_view unit);
    void AddRange(std::wstring_view lower, std::wstring_view upper);

    /// The empty text before CreateDocument.
    std::wstring GetXML() const;
    xml::Document GetDocument() const { return m_document; }

private:
    xml::Document m_document;
    xml::Node m_list;
    xml::Node m_variable;
};
