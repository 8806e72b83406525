#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/IPersistence.h"
#include "platform/xml/Node.h"

#include <cstdint>
#include <optional>

class IDTMStatus;

enum class BusCategoryUsage { Supported, Required, Both };

/// The state of the device that an icon or a bitmap shows; none for a picture that serves for all.
using GraphicState = std::optional<DocumentCategory>;

/// A manual, a web page or a program that belongs to a device type.
struct DtmDocument {
    enum class Kind { File, Url, Program };

    Kind kind = Kind::File;
    std::wstring label{};
    std::wstring location{};
    std::wstring parameters{}; ///< Of a program only.

    bool operator==(const DtmDocument&) const = default;
};

/// A view on one fdt:DtmDeviceType element, in a document of its own or in somebody else's. Copies share the element.
/// Until it has one, whatever reads or writes it throws NotInitialized.
class CDeviceType : public IPersistence {
public:
    CDeviceType() = default;
    /// The status tells the frame's FDT version. It is not owned and may be null.
    CDeviceType(std::wstring_view xml, const IDTMStatus* status);

    /// Takes the first device type of the text. A failure changes nothing.
    void ReadFromXML(std::wstring_view xml) override;
    std::wstring WriteToXML() const override;
    bool IsModified() const override { return m_modified; }
    void ResetModified() override { m_modified = false; }

    bool IsEmpty() const { return !m_element; }
    void Attach(const xml::Node& element, const IDTMStatus* status);
    /// A deep copy of the element.
    xml::Node GetNode() const;
    void CopyTo(CDeviceType& target) const { target = *this; }
    /// The order of attributes and children does not count.
    bool IsEqual(const CDeviceType& other) const;

    void SetVersionInfo(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                        std::wstring_view date);
    /// Throws when there is none.
    std::wstring GetVerInfo_Name() const;
    std::wstring GetVerInfo_Vendor() const;
    std::wstring GetVerInfo_Version() const;
    /// With `formatted`, as a short date of the user's locale.
    std::wstring GetVerInfo_Date(bool formatted) const;

    // A missing text reads as empty; a missing number throws.
    std::uint32_t GetManufacturerId() const;
    std::uint32_t GetDeviceTypeId() const;
    void SetDeviceTypeId(std::uint32_t id);
    std::wstring GetSubDeviceType() const;
    void SetSubDeviceType(std::wstring_view type);
    std::wstring GetDtmDevTypeID() const;
    void SetDtmDevTypeID(std::wstring_view id);
    std::uint32_t GetDtmDevTypeIDVersion() const;
    void SetDtmDevTypeIDVersion(std::int32_t version);

    /// The text of the device description file.
    std::wstring GetDeviceTypeInformation() const;
    std::wstring GetDeviceTypeInformationPath() const;
    void SetDeviceTypeInformationFromString(std::wstring_view text);
    /// A file that cannot be read gives no text. Only an FDT 1.2.1 frame is told the path.
    void SetDeviceTypeInformationFromFile(std::wstring_view path);

    // Bus categories, icons, bitmaps and documents stand newest first.
    void AddBusCategory(std::wstring_view busCategory, std::wstring_view name, BusCategoryUsage usage);
    /// There is only one icon without a state: a second one takes its place.
    void AddDeviceIcon(GraphicState state, std::wstring_view path);
    /// An only icon without a state serves for every state.
    std::wstring GetDeviceIcon(GraphicState state) const;
    void AddDeviceBitmap(GraphicState state, std::wstring_view path);
    std::wstring GetDeviceBitmap(GraphicState state) const;
    /// The language id 0 stands for any language.
    void AddDtmDocument(DocumentType classification, std::uint32_t languageId, const DtmDocument& document);
    std::optional<DtmDocument> GetDtmDocument(DocumentType classification, std::uint32_t languageId) const;
    void AddCurrentDataSetFormat(std::wstring_view dataSetId, std::wstring_view description);
    /// Only logs an error unless there is a current format.
    void AddSupportedDataSetFormat(std::wstring_view dataSetId, Scope levelOfSupport, std::wstring_view description);
    std::wstring GetCurrentDataSetFormat() const;

    // Both give a protocols document, or throw NoProtocols.
    std::wstring ExtractSupportedProtocols() const;
    /// A bus category without a communication type is required, and is marked so from now on.
    std::wstring ExtractRequiredProtocols();
    bool HasProtocol(std::wstring_view protocolId) const;

private:
    const xml::Node& Element(const CLocation& location) const;
    void SetAttribute(const CLocation& location, std::wstring_view name, const xml::Value& value);
    void SetAttributeOrLog(const CLocation& location, std::wstring_view name, const xml::Value& value);

    xml::Node m_element;
    bool m_modified = true;
    const IDTMStatus* m_status = nullptr;
};
