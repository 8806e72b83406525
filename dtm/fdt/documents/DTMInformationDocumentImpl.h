#pragma once

#include "dtm/fdt/documents/DTMInformationDocument.h"
#include "dtm/fdt/documents/DocumentHolder.h"

class IDTMStatus;

/// The information document of one request.
class CDTMInformationDocumentImpl final : public CDTMInformationDocument {
public:
    /// Tells the frame's FDT version; without it, FDT 1.2 is assumed. Not owned.
    void SetDTMStatus(const IDTMStatus* status) { m_status = status; }

    void SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release, std::uint32_t build) override;
    SchemaVersion GetFdtVersion() const override;
    void SetVersionInformation(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                               std::wstring_view date) override;
    void AddSchemaPath(std::wstring_view busCategory, std::wstring_view path) override;
    void AddDeviceType(const CDeviceType* deviceType) override;
    std::wstring GetXML() const override;
    void LoadTemplate(std::wstring_view text) override;
    void LoadTemplateFromFile(std::wstring_view path) override;
    xml::Document GetDocument() const override { return m_holder.Get(); }
    int GetDeviceTypeCount() const override;
    bool GetDeviceType(int index, CDeviceType& deviceType) override;
    bool ContainsDeviceType(const CDeviceType& deviceType) override;

private:
    bool FrameSpeaksFdt121() const;
    template <class Work>
    decltype(auto) WithDocument(const CLocation& location, Work work) const;

    CDocumentHolder m_holder;
    const IDTMStatus* m_status = nullptr;
};
