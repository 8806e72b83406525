/*
 * Keeps the channels of a DTM by name and hands them out by name, by position or through an
 * enumerator. Adding and removing change the list under the lock, while lookups and enumerators
 * work on a snapshot. The snapshot holds references of its own, so its channels stay alive when
 * the list changes, and the lock is not held while a channel is queried for an interface.
 */
#include "standins/framework/ChannelDictionary.h"

#include "standins/framework/VariantEnumerator.h"

#include "platform/com/Bstr.h"

#include <algorithm>

namespace {

/// A frame takes an item for a channel without asking, so we keep that interface wherever the object has it.
com::Ptr<IUnknown> AsFrameSeesIt(const com::Ptr<IUnknown>& object)
{
    const auto channel = object.TryAs<IFdtChannel>();
    return channel ? com::Ptr<IUnknown>(channel) : object;
}

com::Variant ForScripts(const com::Ptr<IUnknown>& object)
{
    const auto dispatch = object.TryAs<IFdtChannel>();
    // Scripts call objects through IDispatch, so a channel is handed over as that; other objects
    // go out as plain IUnknown.
    return dispatch ? com::Variant(static_cast<IDispatch*>(dispatch.Get())) : com::Variant(object.Get());
}

} // namespace

STDMETHODIMP CChannelDictionary::get_Item(VARIANT* key, IUnknown** channel)
{
    return com::Guard([&] {
        IUnknown*& result = com::Out(channel);
        if (!key) {
            return E_POINTER;
        }
        com::Variant plainKey;
        // Scripts often pass a variable by reference; this resolves it, so that the type test
        // below sees the value's own type.
        com::Check(VariantCopyInd(plainKey.Put(), key));

        std::vector<Entry> entries = Snapshot();
        auto found = entries.end();
        // A text is taken as a name even if it consists of digits. Other keys are positions from
        // 1: with three channels, 1 gives entries[0], 3 gives entries[2], and 0 or 4 gives
        // DISP_E_BADINDEX.
        if (plainKey.Type() == VT_BSTR) {
            found = std::ranges::find(entries, plainKey.ToText(), &Entry::name);
        } else if (const long position = plainKey.ToLong(); position >= 1 && position <= std::ssize(entries)) {
            found = entries.begin() + (position - 1);
        }
        if (found == entries.end()) {
            return DISP_E_BADINDEX;
        }
        // Passes the snapshot's reference to the caller, who has to release it; the dictionary
        // keeps its own.
        result = found->channel.Detach();
        return S_OK;
    });
}

STDMETHODIMP CChannelDictionary::get_Count(LONG* count)
{
    return com::Guard([&] {
        const std::scoped_lock lock(m_lock);
        com::Out(count) = static_cast<LONG>(m_entries.size());
    });
}

STDMETHODIMP CChannelDictionary::get__NewEnum(IUnknown** enumerator)
{
    return com::Guard([&] {
        IUnknown*& result = com::Out(enumerator);
        std::vector<com::Variant> channels;
        for (const Entry& entry : Snapshot()) {
            channels.push_back(ForScripts(entry.channel));
        }
        result = com::Make<CVariantEnumerator>(std::move(channels)).Detach();
    });
}

STDMETHODIMP CChannelDictionary::Add(BSTR name, IUnknown* channel)
{
    return com::Guard([&] {
        if (!channel) {
            return E_POINTER;
        }
        // Outlives the lock: the release of a replaced channel may call back.
        Entry entry{com::Text(name), AsFrameSeesIt(channel)};
        const std::scoped_lock lock(m_lock);
        if (const auto same = std::ranges::find(m_entries, entry.name, &Entry::name); same != m_entries.end()) {
            // A known name is replaced in its place: adding A, B and A again leaves A, B with the
            // new A first.
            std::swap(*same, entry);
        } else {
            m_entries.push_back(std::move(entry));
        }
        return S_OK;
    });
}

STDMETHODIMP CChannelDictionary::RemoveAll()
{
    return com::Guard([&] {
        // Declared before the lock and so destroyed after it: the channels are released when the
        // mutex is free again.
        std::vector<Entry> removed;
        const std::scoped_lock lock(m_lock);
        removed.swap(m_entries);
    });
}

std::vector<CChannelDictionary::Entry> CChannelDictionary::Snapshot() const
{
    const std::scoped_lock lock(m_lock);
    return m_entries;
}
