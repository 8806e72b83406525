#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/log/LogTypes.h"
#include "platform/xml/Node.h"

#include <string>

class IDTMStatus;

/// Adapts the text of an outgoing document to the FDT version of the frame. Failures are only logged.
class CXMLTagFilterBase {
public:
    explicit CXMLTagFilterBase(const IDTMStatus& status) : m_status(status) {}
    virtual ~CXMLTagFilterBase() = default;

    virtual void FilterParameterDocument(std::wstring& text) const = 0;
    virtual void FilterInformationDocument(std::wstring& text) const = 0;
    virtual void FilterFunctionsDocument(std::wstring& text) const = 0;

    // Each makes one change and logs it under the name of the document.
    void RemoveXMLAttribute(const xml::Node& element, std::wstring_view name, std::wstring_view document,
                            LogLevel level) const;
    void RemoveXMLElement(const xml::Node& element, std::wstring_view document, LogLevel level) const;
    void ReplaceXMLElement(const xml::Node& oldElement, const xml::Node& newElement, std::wstring_view document,
                           LogLevel level) const;

protected:
    std::wstring GetLogName() const;

private:
    template <class Edit>
    void EditAndLog(const CLocation& location, LogLevel level, Edit edit) const;

    const IDTMStatus& m_status;
};

/// Changes nothing.
class CXMLTagFilterDummy : public CXMLTagFilterBase {
public:
    using CXMLTagFilterBase::CXMLTagFilterBase;

    void FilterParameterDocument(std::wstring&) const override {}
    void FilterInformationDocument(std::wstring&) const override {}
    void FilterFunctionsDocument(std::wstring&) const override {}
};

/// The DTM writes nothing that an FDT 1.2.1 frame does not know.
using CXMLTagFilter_1_2_1 = CXMLTagFilterDummy;

/// Removes or rewrites what came with FDT 1.2.1.
class CXMLTagFilter_1_2 final : public CXMLTagFilterBase {
public:
    using CXMLTagFilterBase::CXMLTagFilterBase;

    void FilterParameterDocument(std::wstring& text) const override;
    void FilterInformationDocument(std::wstring& text) const override;
    void FilterFunctionsDocument(std::wstring& text) const override;
    /// Edits an fdt:DtmDeviceType in place; does nothing for an empty node.
    void FilterDeviceType(const xml::Node& deviceType) const;

private:
    template <class Edit>
    void Rewrite(const CLocation& location, std::wstring& text, Edit edit) const;

    void RemoveEach(const xml::Node& root, std::wstring_view xpath, std::wstring_view document) const;
    void RemoveFirst(const xml::Node& root, std::wstring_view xpath, std::wstring_view document) const;
    void KeepOnlyFirst(const std::vector<xml::Node>& elements) const;
    void FilterBusInformation(const xml::Node& busInformation) const;
    void FilterDeviceIcons(const xml::Node& deviceType) const;
    void ConvertStandardElement(const xml::Node& element, std::wstring_view newName) const;
};
