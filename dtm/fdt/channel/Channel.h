#pragma once

#include "dtm/fdt/channel/ChannelBase.h"

#include <concepts>
#include <string>
#include <vector>

class IChannelCommunicationHandler;

/// The general channel. Depending on its kind it is also the communication channel of child DTMs and the root of their
/// topology; that work it hands on to its creator's handler and callback.
class CChannel
    : public com::Extend<CChannelBase, com::Dual<IFdtChannelSubTopology, kFdtLibrary>,
                         com::Dual<IFdtChannelSubTopology2, kFdtLibrary>, com::Dual<IFdtCommunication, kFdtLibrary>,
                         com::Dual<IFdtFunctionBlockData, kFdtLibrary>, com::Dual<IFdtChannelScan, kFdtLibrary>> {
public:
    explicit CChannel(CXMLLoader& schemas = GetXMLLoader());

    /// Once, before anybody else sees the channel. The handler and the callback may be null; nothing is owned.
    void Initialize(std::uint32_t kind, IDTMHost& dtm, IChannelCommunicationHandler* handler,
                    CChannelCallbackBase* callback, std::uint32_t cookie);

    // IChannelConfiguration
    STDMETHODIMP SetParameterXML(BSTR document) override;
    STDMETHODIMP GetParameterXML(BSTR* document) override;
    STDMETHODIMP IsChannelProtected(VARIANT_BOOL* result) override;
    STDMETHODIMP SetChannelTag(BSTR tag) override;

    // IFdtChannel
    STDMETHODIMP GetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR* document) override;
    STDMETHODIMP SetChannelParameters(BSTR parameterPath, BSTR protocolId, BSTR document,
                                      VARIANT_BOOL* result) override;

    // IFdtCommunication
    STDMETHODIMP Abort(BSTR fieldbusFrame) override;
    STDMETHODIMP ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR fieldbusFrame,
                                VARIANT_BOOL* result) override;
    STDMETHODIMP DisconnectRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP TransactionRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP GetSupportedProtocols(BSTR* protocols) override;
    STDMETHODIMP SequenceBegin(BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP SequenceStart(BSTR fieldbusFrame, VARIANT_BOOL* result) override;
    STDMETHODIMP SequenceEnd(BSTR fieldbusFrame, VARIANT_BOOL* result) override;

    // IFdtChannelSubTopology and IFdtChannelSubTopology2
    STDMETHODIMP ScanRequest(BSTR invokeId, VARIANT_BOOL* result) override;
    STDMETHODIMP ValidateAddChild(BSTR childSystemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP ValidateRemoveChild(BSTR childSystemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP OnAddChild(BSTR childSystemTag) override;
    STDMETHODIMP OnRemoveChild(BSTR childSystemTag) override;
    STDMETHODIMP SetChildrenAddresses(BSTR deviceList, BSTR* answer) override;

    // IFdtChannelScan
    STDMETHODIMP ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result) override;
    STDMETHODIMP CancelAction(BSTR invokeId, VARIANT_BOOL* result) override;

    // IFdtFunctionBlockData
    STDMETHODIMP SelectFBInstance(BSTR systemTag, VARIANT_BOOL* result) override;
    STDMETHODIMP GetFBInstanceData(BSTR systemTag, BSTR* document) override;

protected:
    IUnknown* FindInterface(REFIID iid) noexcept override;
    std::uint32_t GetChannelKind() const override { return m_kind; }
    void OnIdAssigned() override;

private:
    bool IsProcessData() const { return (m_kind & ChannelKind::kProcessData) != 0; }
    bool IsProtected() const;
    bool SupportsRequiredProtocol(const xml::Node& childParameters) const;
    struct Property {
        const ChannelAttribute* attribute;
        std::wstring value;
    };
    /// What the channel stores of the document.
    std::vector<Property> PropertiesOf(const xml::Node& document) const;
    void StoreChannelProperties(const xml::Node& document) const;
    /// The text of the document, after the id and the stored properties have been written into it.
    std::wstring Describe(const xml::Node& document) const;
    /// Throws for a document that is not acceptable.
    FrameChange AdoptParameters(std::wstring_view protocolId, std::wstring_view text) const;

    IChannelCommunicationHandler& Handler(DTMCondition condition) const;
    /// Hands the caller's texts on to the handler, with the cookie, and answers what the handler says.
    template <class Method, std::same_as<BSTR>... Texts>
    HRESULT Forward(const CLocation& name, DTMCondition condition, Method method, VARIANT_BOOL* result,
                    Texts... texts) const;
    HRESULT OnChildChanged(const CLocation& method, DTMCondition condition, BSTR childSystemTag, bool added) const;

    std::uint32_t m_kind = ChannelKind::kSubTopology;
    IChannelCommunicationHandler* m_handler = nullptr;
    std::uint32_t m_cookie = 0;
    xml::Document m_parameters;
};
