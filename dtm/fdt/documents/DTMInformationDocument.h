#pragma once

#include "dtm/fdt/communication/SchemaVersion.h"
#include "platform/xml/Document.h"

class CDeviceType;

/// The document from which a frame learns who the DTM is and which device types it serves.
class CDTMInformationDocument {
public:
    virtual ~CDTMInformationDocument() = default;

    /// Only an FDT 1.2.1 frame is told the release and the build.
    virtual void SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release,
                               std::uint32_t build) = 0;
    virtual SchemaVersion GetFdtVersion() const = 0;
    virtual void SetVersionInformation(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                                       std::wstring_view date) = 0;
    virtual void AddSchemaPath(std::wstring_view busCategory, std::wstring_view path) = 0;
    /// Appends a copy; does nothing for null.
    virtual void AddDeviceType(const CDeviceType* deviceType) = 0;
    virtual std::wstring GetXML() const = 0;
    virtual void LoadTemplate(std::wstring_view text) = 0;
    virtual void LoadTemplateFromFile(std::wstring_view path) = 0;
    virtual xml::Document GetDocument() const = 0;
    virtual int GetDeviceTypeCount() const = 0;
    /// Makes `deviceType` write into this document. False when there is none of that index, counted from 0.
    virtual bool GetDeviceType(int index, CDeviceType& deviceType) = 0;
    /// By id and name.
    virtual bool ContainsDeviceType(const CDeviceType& deviceType) = 0;
};
