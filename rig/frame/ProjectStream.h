#pragma once

#include "rig/common/Bytes.h"

#include "platform/com/Object.h"
#include "platform/com/Ptr.h"

#include <algorithm>

namespace rig {

/// A stream in memory that stands at the start of `content`.
com::Ptr<IStream> MakeStream(const Bytes& content = {});
/// Everything that a stream of MakeStream holds.
Bytes ContentOf(IStream& stream);

/// What IPersistStreamInit::Save of `dtm` writes. The dirty flag is cleared; a failure is thrown.
Bytes SaveDataSet(const com::Ptr<IUnknown>& dtm);

/// A stream that does nothing: the base of those that do one thing.
struct UnusedStream : com::Object<IStream> {
    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }
};

/// Takes ten bytes of each write, and says that all is well.
struct FullDisk : UnusedStream {
    STDMETHODIMP Write(const void*, ULONG size, ULONG* written) override
    {
        *written = std::min(size, 10ul);
        return S_OK;
    }
};

/// A stream in memory whose read or write number `failing` moves all its bytes and answers `answer`.
struct FailingMedium : FullDisk {
    FailingMedium(HRESULT answer, int failing, const Bytes& content = {})
        : answer(answer), failing(failing), inner(MakeStream(content))
    {
    }
    STDMETHODIMP Write(const void* bytes, ULONG size, ULONG* written) override
    {
        return Answer(inner->Write(bytes, size, written));
    }
    STDMETHODIMP Read(void* bytes, ULONG size, ULONG* read) override { return Answer(inner->Read(bytes, size, read)); }
    STDMETHODIMP Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* position) override
    {
        return inner->Seek(offset, origin, position);
    }
    HRESULT Answer(HRESULT result) { return calls++ == failing ? answer : result; }

    HRESULT answer;
    int failing;
    int calls = 0;
    com::Ptr<IStream> inner;
};

} // namespace rig
