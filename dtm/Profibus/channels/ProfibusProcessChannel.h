#pragma once

#include "dtm/Profibus/channels/ChannelDocument.h"
#include "dtm/fdt/channel/ChannelBase.h"

#include <map>
#include <span>

/// Describes one value of the cyclic data to the frame, which can assign it to an application.
///
/// It has a document for each protocol and a default document. The assignment, that is the protection and the frame's
/// tag, is the same in all of them, and is stored with the instance together with their tags.
class CProfibusProcessChannel : public CChannelBase {
public:
    /// The table must outlive the channel, which finds its own row by its id.
    explicit CProfibusProcessChannel(std::span<const ProcessValue> processValues);

    /// Stores the document of a protocol without the checks that the frame's documents go through.
    bool InternalSetChannelParameters(std::wstring_view protocolId, std::wstring_view text);

    STDMETHODIMP SetParameterXML(BSTR document) override;
    STDMETHODIMP GetParameterXML(BSTR* document) override;
    STDMETHODIMP IsChannelProtected(VARIANT_BOOL* result) override;
    STDMETHODIMP SetChannelTag(BSTR tag) override;

    STDMETHODIMP GetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR* document) override;
    STDMETHODIMP SetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR document,
                                      VARIANT_BOOL* result) override;

private:
    std::uint32_t GetChannelKind() const override;
    void OnIdAssigned() override;

    /// An assigned channel takes no document but one that ends the assignment.
    bool IsProtectedAgainst(const xml::Document& document) const;
    /// Throws for a document that is not acceptable.
    FrameChange AdoptFromFrame(std::wstring_view protocolId, std::wstring_view text);
    /// Whether adopting the document would change what is stored of the channel.
    bool ChangesStoredAttributes(std::wstring_view key, const xml::Document& document) const;
    void Adopt(std::wstring_view key, const xml::Document& document);
    void StoreCommonAttributes(std::wstring_view key, const xml::Document& document) const;
    void SynchronizeCommonAttributes(std::wstring_view sourceKey, const xml::Document& source);

    std::wstring GetParametersOf(std::wstring_view protocolId) const;
    /// Brings the document up to date with what is stored under the key, and returns its text.
    std::wstring Refresh(std::wstring_view key, const xml::Document& document) const;
    const xml::Document& DefaultDocument() const;

    const std::span<const ProcessValue> m_processValues;
    std::map<std::wstring, xml::Document, std::less<>> m_documents;
    std::wstring m_frameApplicationTag;
    std::wstring m_protection = L"0";
};
