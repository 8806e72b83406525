#pragma once

#include "dtm/fdt/documents/DTMParameterDocument.h"
#include "dtm/fdt/documents/DocumentHolder.h"

struct DataSetStatus;

class IDTMHost;

/// A parameter document: the DTM's own, which fills itself from the DTM, or one that only carries a text.
class CDTMParameterDocumentImpl final : public CDTMParameterDocument {
public:
    /// Binds the DTM, which may be null, and loads the built-in template.
    void CreateDefaultDocument(IDTMHost* dtm);
    /// A document that the frame or another DTM hands over, with its texts as they are.
    void LoadDocument(std::wstring_view text);

    std::wstring GetParameters() override;
    std::wstring GetTag() const override;
    void SetTag(std::wstring_view tag) override;
    std::wstring GetXML() const override { return m_holder.GetXML(); }
    void UpdateBusInformation(const CBusInformation& busInformation) override;
    void WriteTo(CBusInformation& busInformation) const override;
    void LoadTemplate(std::wstring_view text) override;
    void LoadTemplateFromFile(std::wstring_view path) override;
    xml::Document GetDocument() const override { return m_holder.Get(); }
    bool HasExportedVariables() const override;

private:
    void FillTemplate();
    /// What the document says of the data set: its state, whether it is unsaved, whether the device was modified.
    void FillDataSetState(const DataSetStatus& dataSet, bool unsaved);
    void FillDeviceType();
    void FillChannels();
    void RemoveIfPresent(std::wstring_view xpath);

    CDocumentHolder m_holder;
    IDTMHost* m_dtm = nullptr;
};
