#pragma once

#include "interfaces/HelmsgateExtensions.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

#include <atomic>
#include <memory>

/// The IDispatch part of an interface whose type library is its owner's business: it describes nothing.
template <class DualInterface>
class CUndescribed : public DualInterface {
public:
    using Interface = DualInterface;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        return com::Guard([&] { com::Out(count) = 0; });
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

/// One of the two event interfaces that name a method alike. Each passes the call on to the frame's interface of its
/// own kind, which one override in the forwarder could not tell apart.
template <class Events, class Forwarder>
class CScanResponseRelay : public com::Dual<Events, kFdtLibrary> {
public:
    STDMETHODIMP OnScanResponse(BSTR invokeId, BSTR response) final
    {
        return static_cast<const Forwarder&>(*this).Forward(&Events::OnScanResponse, invokeId, response);
    }
};

/// What the DTM's threads are given in place of the frame's container. It lives in the apartment of the thread that
/// handed the container over, so a call from any other thread is delivered on the frame's thread, and there it passes
/// the call on only while the container's cell holds a cookie. A call that was already on its way when the link was cut
/// is therefore delivered to nobody, even inside a wait that serves the frame's messages.
/// It offers those of the frame's interfaces that the container offers, and none once the link is cut.
class CFrameForwarder final
    : public com::Object<com::Dual<IFdtContainer, kFdtLibrary>, CScanResponseRelay<IDtmEvents, CFrameForwarder>,
                         com::Dual<IDtmEvents2, kFdtLibrary>, CScanResponseRelay<IDtmScanEvents, CFrameForwarder>,
                         com::Dual<IDtmAuditTrailEvents, kFdtLibrary>, com::Dual<IFdtActiveX, kFdtLibrary>,
                         com::Dual<IFdtDialog, kFdtLibrary>, com::Dual<IFdtTopology, kFdtLibrary>,
                         CUndescribed<IExplorerEvents>> {
public:
    /// The cell holds the container's cookie in the Global Interface Table, or 0. Its owner empties it to cut the link.
    explicit CFrameForwarder(std::shared_ptr<const std::atomic<DWORD>> container) : m_container(std::move(container)) {}

    // IFdtContainer
    STDMETHODIMP SaveRequest(BSTR tag, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtContainer::SaveRequest, tag, result);
    }
    STDMETHODIMP LockDataSet(BSTR tag, VARIANT_BOOL* result) override;
    STDMETHODIMP UnlockDataSet(BSTR tag, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtContainer::UnlockDataSet, tag, result);
    }
    STDMETHODIMP GetXMLSchemaPath(BSTR* path) override { return Forward(&IFdtContainer::GetXMLSchemaPath, path); }

    // IDtmEvents and IDtmEvents2. The tag is the system tag, the id an invoke id.
    STDMETHODIMP OnParameterChanged(BSTR tag, BSTR parameter) override
    {
        return Forward(&IDtmEvents::OnParameterChanged, tag, parameter);
    }
    STDMETHODIMP OnErrorMessage(BSTR tag, BSTR message) override
    {
        return Forward(&IDtmEvents::OnErrorMessage, tag, message);
    }
    STDMETHODIMP OnProgress(BSTR tag, BSTR title, LONG percent, VARIANT_BOOL show) override
    {
        return Forward(&IDtmEvents::OnProgress, tag, title, percent, show);
    }
    STDMETHODIMP OnUploadFinished(BSTR id, VARIANT_BOOL success) override
    {
        return Forward(&IDtmEvents::OnUploadFinished, id, success);
    }
    STDMETHODIMP OnDownloadFinished(BSTR id, VARIANT_BOOL success) override
    {
        return Forward(&IDtmEvents::OnDownloadFinished, id, success);
    }
    STDMETHODIMP OnApplicationClosed(BSTR id) override { return Forward(&IDtmEvents::OnApplicationClosed, id); }
    STDMETHODIMP OnFunctionChanged(BSTR tag) override { return Forward(&IDtmEvents::OnFunctionChanged, tag); }
    STDMETHODIMP Reserved8(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP OnPrint(BSTR tag, BSTR functionCall) override
    {
        return Forward(&IDtmEvents::OnPrint, tag, functionCall);
    }
    STDMETHODIMP Reserved10(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP OnOnlineStateChanged(BSTR tag, VARIANT_BOOL online) override
    {
        return Forward(&IDtmEvents::OnOnlineStateChanged, tag, online);
    }
    STDMETHODIMP OnPreparedToRelease(BSTR tag) override { return Forward(&IDtmEvents::OnPreparedToRelease, tag); }
    STDMETHODIMP OnPreparedToReleaseCommunication(BSTR tag) override
    {
        return Forward(&IDtmEvents::OnPreparedToReleaseCommunication, tag);
    }
    STDMETHODIMP OnInvokedFunctionFinished(BSTR id, VARIANT_BOOL success) override
    {
        return Forward(&IDtmEvents::OnInvokedFunctionFinished, id, success);
    }
    STDMETHODIMP OnStateChanged(BSTR tag, BSTR transition) override
    {
        return Forward(&IDtmEvents2::OnStateChanged, tag, transition);
    }

    // IDtmAuditTrailEvents
    STDMETHODIMP OnStartTransaction(BSTR tag, VARIANT_BOOL* result) override
    {
        return Forward(&IDtmAuditTrailEvents::OnStartTransaction, tag, result);
    }
    STDMETHODIMP OnAuditTrailEvent(BSTR tag, BSTR entry) override
    {
        return Forward(&IDtmAuditTrailEvents::OnAuditTrailEvent, tag, entry);
    }
    STDMETHODIMP OnEndTransaction(BSTR tag, VARIANT_BOOL* result) override
    {
        return Forward(&IDtmAuditTrailEvents::OnEndTransaction, tag, result);
    }

    // IFdtActiveX and IFdtDialog
    STDMETHODIMP OpenActiveXControlRequest(BSTR tag, BSTR functionCall, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtActiveX::OpenActiveXControlRequest, tag, functionCall, result);
    }
    STDMETHODIMP CloseActiveXControlRequest(BSTR id, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtActiveX::CloseActiveXControlRequest, id, result);
    }
    STDMETHODIMP UserDialog(BSTR tag, BSTR message, BSTR* answer) override
    {
        return Forward(&IFdtDialog::UserDialog, tag, message, answer);
    }

    // IFdtTopology
    STDMETHODIMP Reserved1() override { return E_NOTIMPL; }
    STDMETHODIMP GetChildNodes(BSTR tag, BSTR path, BSTR* children) override
    {
        return Forward(&IFdtTopology::GetChildNodes, tag, path, children);
    }
    STDMETHODIMP CreateChild(BSTR type, BSTR path, BSTR* tag) override
    {
        return Forward(&IFdtTopology::CreateChild, type, path, tag);
    }
    STDMETHODIMP DeleteChild(BSTR tag, BSTR path, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtTopology::DeleteChild, tag, path, result);
    }
    STDMETHODIMP GetDtmForSystemTag(BSTR tag, IDtm** dtm) override;
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseDtmForSystemTag(BSTR tag, VARIANT_BOOL* result) override
    {
        return Forward(&IFdtTopology::ReleaseDtmForSystemTag, tag, result);
    }

    // IExplorerEvents
    STDMETHODIMP OnExplorerEvent1(BSTR first, BSTR second) override
    {
        return Forward(&IExplorerEvents::OnExplorerEvent1, first, second);
    }
    STDMETHODIMP Reserved2() override { return E_NOTIMPL; }
    STDMETHODIMP OnExplorerEvent3(BSTR first, BSTR second) override
    {
        return Forward(&IExplorerEvents::OnExplorerEvent3, first, second);
    }
    STDMETHODIMP OnExplorerEvent4(BSTR first, BSTR second) override
    {
        return Forward(&IExplorerEvents::OnExplorerEvent4, first, second);
    }

private:
    template <class, class>
    friend class CScanResponseRelay;

    IUnknown* FindInterface(REFIID iid) noexcept override;

    /// The frame's own interface, from the container of the cookie; null for the cookie 0.
    static com::Ptr<IUnknown> Frame(DWORD cookie, REFIID iid);
    /// True once the link that a call was delivered on has gone.
    bool Gone(DWORD cookie) const { return *m_container != cookie; }

    /// Runs `call` with the frame's own interface and the link's cookie, if the link still stands now that the call
    /// has arrived on the frame's thread.
    template <class Interface, class Call>
    HRESULT Reach(Call call) const
    {
        return com::Guard([&] {
            const DWORD cookie = *m_container;
            const com::Ptr<IUnknown> frame = Frame(cookie, __uuidof(Interface));
            return frame ? call(*static_cast<Interface*>(frame.Get()), cookie) : RPC_E_DISCONNECTED;
        });
    }

    template <class Interface, class Method, class... Arguments>
    HRESULT Forward(Method Interface::*method, Arguments... arguments) const
    {
        return Reach<Interface>([&](Interface& frame, DWORD) { return (frame.*method)(arguments...); });
    }

    /// What the frame grants by `take` the DTM gives back later, but not once the link has gone while the frame
    /// granted it. So then `giveBack` does at once, and empties the answer.
    template <class Interface, class Take, class GiveBack>
    HRESULT Lend(Take take, GiveBack giveBack) const
    {
        return Reach<Interface>([&](Interface& frame, DWORD cookie) {
            const HRESULT result = take(frame);
            if (SUCCEEDED(result) && Gone(cookie)) {
                giveBack(frame);
            }
            return result;
        });
    }

    const std::shared_ptr<const std::atomic<DWORD>> m_container;
};
