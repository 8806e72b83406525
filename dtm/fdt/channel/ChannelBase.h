#pragma once

#include "dtm/fdt/channel/ChannelAttribute.h"
#include "dtm/fdt/channel/ChannelKind.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/DTMCondition.h"
#include "dtm/ports/IDTMHost.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

#include <functional>
#include <optional>

class CChannelCallbackBase;
class IDTMHost;
class IRepository;

/// What all channel objects share: the link to the DTM, the id, the path, the supported protocols, the stored
/// properties, and the frame of a COM method. A channel belongs to the frame's thread.
///
/// The frame may keep a channel longer than its DTM. From DetachAll on, whatever needs the DTM fails.
class CChannelBase
    : public com::Object<com::Dual<IChannelConfiguration, kHelmsgateLibrary>, com::Dual<IFdtChannel, kFdtLibrary>> {
public:
    ~CChannelBase() override;

    /// Neither is owned; the callback may be null.
    void Attach(IDTMHost& dtm, CChannelCallbackBase* callback);
    /// Makes every living channel of the DTM forget it and its callback.
    static void DetachAll(const IDTMHost& dtm) noexcept;

    STDMETHODIMP GetChannelModes(unsigned long* modes) override;
    STDMETHODIMP GetChannelId(BSTR* channelId) override;
    STDMETHODIMP SetChannelId(BSTR channelId) override;
    STDMETHODIMP GetChannelTag(BSTR* tag) override;
    STDMETHODIMP GetSupportedProtocolsXML(BSTR* document) override;
    STDMETHODIMP AddSupportedProtocol(BSTR busCategory, BSTR busCategoryName) override;
    STDMETHODIMP Reserved11(BSTR, BSTR, BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetChannelPath(BSTR* path) override;

protected:
    /// `className` is a literal that names the class in the log. `defaultKey` is the protocol key of the properties
    /// that belong to no one protocol. The loader's schemas, those of the frame, check the documents that it gets.
    explicit CChannelBase(std::wstring_view className, std::wstring_view defaultKey = {},
                          CXMLLoader& schemas = GetXMLLoader());

    /// The bits of ChannelKind.
    virtual std::uint32_t GetChannelKind() const = 0;
    /// The channel has just been given its id: the time to write it into documents and to store their properties.
    virtual void OnIdAssigned() = 0;

    const std::wstring& Id() const { return m_id; }
    /// From OnIdAssigned: the id that the channel keeps in place of the one it was given.
    void KeepId(std::wstring id) { m_id = std::move(id); }
    bool IsAttached() const { return m_dtm != nullptr; }
    /// Throws NotInitialized when the channel is not attached.
    IDTMHost& Dtm() const;
    CChannelCallbackBase* Callback() const { return m_callback; }
    /// Throws unless the DTM's state allows the call.
    void VerifyCondition(DTMCondition condition) const;

    bool HasProtocols() const;
    /// Case does not count.
    bool IsProtocolSupported(std::wstring_view protocolId) const;

    // The properties are items of the DTM's repository, and so are stored with the instance.
    void SetProperty(const ChannelAttribute& attribute, std::wstring_view value,
                     std::wstring_view protocolKey = {}) const;
    std::optional<std::wstring> FindProperty(const ChannelAttribute& attribute,
                                             std::wstring_view protocolKey = {}) const;
    /// Throws when it is not stored.
    std::wstring GetProperty(const ChannelAttribute& attribute, std::wstring_view protocolKey = {}) const;

    /// The checks of a parameter document that the frame hands in: it is this channel's own (InvalidXmlFormat, at
    /// `idCheck`), the callback accepts it (ChannelParametersNotAccepted) and the protocol is supported
    /// (ProtocolNotSupported).
    void VerifyAcceptable(const CLocation& idCheck, std::wstring_view protocolId, const xml::Node& document,
                          std::wstring_view text) const;
    /// Makes the frame's change of what the channel stores on the DTM's road of every change of the frame to the data
    /// set (`IDTMHost::ChangeByFrame`): with the user's right, under the data set's lock, and published as the frame's.
    FrameChange ChangeByFrame(const CLocation& location, const std::function<void()>& change) const;
    /// The whole of SetChannelParameters: `adopt` takes the document, or throws why not. A document that is not taken
    /// tells the frame `refusal`, unless the lock was refused: the refusal was the frame's own.
    HRESULT AnswerChange(const CLocation& method, VARIANT_BOOL* result, const std::function<std::wstring()>& refusal,
                         const std::function<FrameChange()>& adopt) const noexcept;

    // `method` is the name of a method without its class: Try(L"SetChannelTag", [&] { ... }).

    /// True when the work ran to its end; a failure is logged.
    bool Try(const CLocation& method, const std::function<void()>& work) const noexcept;
    /// The whole of a COM method: E_POINTER without a result, else S_OK, after a failure with the empty text or false.
    HRESULT AnswerText(const CLocation& method, BSTR* result, const std::function<std::wstring()>& work) const noexcept;
    HRESULT AnswerFlag(const CLocation& method, VARIANT_BOOL* result, const std::function<bool()>& work) const noexcept;
    void Warn(const CLocation& method, std::wstring_view message, std::wstring_view details) const;
    void WarnProtocolNotSupported(const CLocation& method, std::wstring_view protocolId) const;

private:
    IRepository& Repository() const;
    std::wstring LogName() const;
    std::wstring FullName(const CLocation& method) const;

    std::wstring_view m_className;
    std::wstring m_defaultKey;
    std::wstring m_id;
    IDTMHost* m_dtm = nullptr;
    CChannelCallbackBase* m_callback = nullptr;
    xml::Document m_protocols;
    CXMLLoader& m_schemas;
};
