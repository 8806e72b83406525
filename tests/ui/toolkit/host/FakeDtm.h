/*
 * Answers two COM interfaces from plain members, so that a test can drive the code that calls them
 * without a device. WithoutDispatch fills in the IDispatch part for both. A test sets the members
 * before the call under test and reads back the recorded requests or input afterwards. The
 * remaining interface methods report E_NOTIMPL.
 */
#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

/// A dual interface that nobody calls by name.
template <class DualInterface>
struct WithoutDispatch : DualInterface {
    using Interface = DualInterface;

    // The IDispatch methods are pure virtual, so the fakes could not be created without these four
    // bodies.
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

/// Gives one description for every parameter.
struct FakeParameterAccess : com::Object<WithoutDispatch<IParameterAccess>> {
    STDMETHODIMP GetParameterDescription(LONG viewType, ULONG id, LONG* parameterType, BSTR* text) override
    {
        // Recorded before the answer, so failed requests count too. The kind is written in either
        // case, the text only on success. Detach hands the string to the caller, who must free it
        // as COM demands for an out parameter.
        requests.emplace_back(viewType, id);
        *parameterType = ToWire(kind);
        *text = SUCCEEDED(result) ? com::Bstr(description).Detach() : nullptr;
        return result;
    }

    // From here on the out parameters are left untouched; the failing result tells the caller not
    // to read them.
    STDMETHODIMP GetLayoutDescription(BSTR, LONG, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewData(BSTR, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewDataEx(LONG, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetEngineeringValue(LONG, ULONG, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP ReadParameterFromDevice(LONG, BSTR, ULONG, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP WriteParameterToDevice(LONG, BSTR, ULONG, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP AbortReadRequests(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP AbortWriteRequests(BSTR, VARIANT_BOOL, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP ManageEditSession(LONG, LONG, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetupMode(BSTR, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewLayout(BSTR, LONG, LONG, BSTR*) override { return E_NOTIMPL; }

    DescriptionKind kind = DescriptionKind::Numeric;
    std::wstring description;
    // A failing code makes the text null; the request is still logged.
    HRESULT result = S_OK;
    // View type and id of each request, oldest first.
    std::vector<std::pair<LONG, ULONG>> requests;
};

/// Keeps the user's last answer.
struct FakeMethods : com::Object<WithoutDispatch<IMethodInteraction>> {
    STDMETHODIMP StartMethod(BSTR, BSTR, VARIANT_BOOL* result) override { return Reply(result); }
    STDMETHODIMP CancelMethod(BSTR, VARIANT_BOOL* result) override { return Reply(result); }
    // Stores the text even when the answer is a refusal; the next call overwrites it.
    STDMETHODIMP SetUserInput(BSTR detail, VARIANT_BOOL* result) override
    {
        input = com::Text(detail);
        return Reply(result);
    }

    // A refusal travels in the flag while the call itself succeeds, so callers must look at both.
    // VARIANT_TRUE is -1, which is why the bool is translated and not just converted.
    HRESULT Reply(VARIANT_BOOL* result) const
    {
        *result = willing ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

    bool willing = true;
    std::wstring input;
};
