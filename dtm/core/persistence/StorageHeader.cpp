/*
 * Writes the start of the project stream and recognises it again, so that a stream without the
 * identifier can still be read from its first byte.
 */
#include "dtm/core/persistence/StorageHeader.h"

#include "dtm/core/persistence/StreamWrapper.h"
#include "platform/com/Guard.h"

namespace {

constexpr std::wstring_view kIdentifier = L"786733B6-1A38-4008-8279-35199C31106C";

} // namespace

void CStorageHeader::Write(CStreamWrapper& stream)
{
    m_version = StorageVersion::Current;
    stream.WriteString(kIdentifier);
    stream.WriteDWORD(static_cast<DWORD>(m_version));
    stream.WriteDWORD(m_itemCount);
}

void CStorageHeader::Read(CStreamWrapper& stream)
{
    stream.StoreSeekPointer();
    // The position is stored first because this attempt moves the pointer even when the text turns
    // out to be something else.
    if (com::GuardOr(false, [&] { return stream.ReadString() == kIdentifier; })) {
        m_version = static_cast<StorageVersion>(stream.ReadDWORD());
        m_itemCount = stream.ReadDWORD();
    } else {
        // The item count is not touched here and keeps what it held before.
        m_version = StorageVersion::NoHeader;
        stream.RestoreSeekPointer();
    }
}
