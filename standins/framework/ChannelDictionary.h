#pragma once

#include "interfaces/TypeLibraries.h"
#include "platform/com/Object.h"

#include <mutex>
#include <string>
#include <vector>

/// The channels of one DTM, in the order in which they were added. The DTM fills it and hands it to the frame.
class CChannelDictionary : public com::Object<com::Dual<IFdtChannelCollection, kFdtLibrary>,
                                              com::Dual<IChannelDictionary, kHelmsgateLibrary>> {
public:
    /// A key that names no channel gives DISP_E_BADINDEX.
    STDMETHODIMP get_Item(VARIANT* key, IUnknown** channel) override;
    STDMETHODIMP get_Count(LONG* count) override;
    STDMETHODIMP get__NewEnum(IUnknown** enumerator) override;

    STDMETHODIMP Add(BSTR name, IUnknown* channel) override;
    STDMETHODIMP RemoveAll() override;

private:
    struct Entry {
        std::wstring name;
        com::Ptr<IUnknown> channel;
    };

    std::vector<Entry> Snapshot() const;

    // A DTM also walks its channels on its worker thread, when it publishes the data set after an upload.
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
};
