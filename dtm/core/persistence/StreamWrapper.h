#pragma once

#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

class CLocation;

/// Reads and writes the numbers, texts and values of the project stream (see docs/formats.md).
/// Failures are CBaseException, except for texts, whose failures are those of CStringUtilities.
class CStreamWrapper {
public:
    explicit CStreamWrapper(com::Ptr<IStream> stream) : m_stream(std::move(stream)) {}

    static com::Ptr<IStream> CreateMemoryStream();
    /// The number of bytes that arrived; a short read or write shows as a smaller number. A stream's failure is
    /// thrown as a stream error.
    static DWORD CopyBytes(IStream& source, IStream& target, DWORD count);

    /// Remembers the position for RestoreSeekPointer, and returns it.
    DWORD StoreSeekPointer();
    void RestoreSeekPointer();
    void ResetSeekPointer();
    /// Rewinds a stream that the frame handed over at its end. Any other is read from where it stands.
    void FindInitialReadPosition();

    /// The position, which is the size of what has been written from the start.
    DWORD GetDataSizeInBytes() const;
    static DWORD GetDataSizeInBytes(IStream& stream);

    /// Bytes that are missing at the end of the stream read as zero.
    DWORD ReadDWORD();
    void WriteDWORD(DWORD value);
    std::wstring ReadString();
    void WriteString(std::wstring_view text);
    /// Refuses a stored object, for a project file must not choose the code that runs, and a value that could not be
    /// written again.
    com::Variant ReadVariant();
    void WriteVariant(const com::Variant& value);

private:
    IStream& Stream(const CLocation& location) const;

    com::Ptr<IStream> m_stream;
    std::uint64_t m_savedPosition = 0;
};
