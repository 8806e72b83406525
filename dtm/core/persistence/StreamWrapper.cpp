/*
 * Wraps an IStream with typed reads and writes and turns its HRESULTs into exceptions that carry
 * the calling method's location. Numbers go straight to the stream, while texts and values are
 * passed on to CStringUtilities and the variant functions. All calls share the stream's one seek
 * pointer, so reads must follow the order of the writes. One saved position, kept beside it, lets
 * a caller try a read and go back.
 */
#include "dtm/core/persistence/StreamWrapper.h"

#include "dtm/core/persistence/VariantStream.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "platform/com/Guard.h"
#include "platform/text/Numbers.h"

#include <vector>

namespace {

/// Raises what the stream answered, which then is the answer of the frame's call.
void Expect(const CLocation& location, HRESULT result)
{
    // Stricter than FAILED: S_FALSE, a success code, raises an error here too.
    if (result != S_OK) {
        throw CBaseException(location, ErrorCode::StreamError, ComAnswer{result});
    }
}

/// A value fails for the stream or for itself, which the result does not tell apart: it is only reported.
void ExpectValue(const CLocation& location, HRESULT result)
{
    if (result != S_OK) {
        throw CBaseException(location, ErrorCode::StreamError, text::ToString(result));
    }
}

void ExpectNoFailure(const CLocation& location, HRESULT result)
{
    // Lets S_FALSE pass, for callers that judge a short transfer by its byte count.
    if (FAILED(result)) {
        Expect(location, result);
    }
}

std::uint64_t Seek(const CLocation& location, IStream& stream, STREAM_SEEK origin, std::uint64_t offset = 0)
{
    ULARGE_INTEGER position{};
    // Seeking by 0 from the current position moves nothing and just reports where the pointer
    // stands; the callers with STREAM_SEEK_CUR rely on that.
    Expect(location, stream.Seek({.QuadPart = static_cast<LONGLONG>(offset)}, origin, &position));
    return position.QuadPart;
}

} // namespace

com::Ptr<IStream> CStreamWrapper::CreateMemoryStream()
{
    com::Ptr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) || !stream) {
        throw CBaseException(L"CStreamWrapper::CreateMemoryStream", ErrorCode::ComObjectCreationFailed, L"IStream");
    }
    return stream;
}

DWORD CStreamWrapper::CopyBytes(IStream& source, IStream& target, DWORD count)
{
    const CLocation location = L"CStreamWrapper::CopyBytes";
    std::vector<std::byte> buffer(count);
    ULONG read = 0;
    ULONG written = 0;
    // S_FALSE is the end of the source, which the count shows.
    if (count > 0) {
        ExpectNoFailure(location, source.Read(buffer.data(), count, &read));
    }
    // Just the bytes that arrived are passed on: with a count of 100 and 60 bytes left in the
    // source, 60 are written and at most 60 is returned. With none read, the target is not called
    // and the answer is 0.
    if (read > 0) {
        ExpectNoFailure(location, target.Write(buffer.data(), read, &written));
    }
    return written;
}

DWORD CStreamWrapper::StoreSeekPointer()
{
    const CLocation location = L"CStreamWrapper::StoreSeekPointer";
    // The member keeps all 64 bits for RestoreSeekPointer, while the returned value is cut to 32.
    // A second call replaces the first position, so stores do not nest.
    m_savedPosition = Seek(location, Stream(location), STREAM_SEEK_CUR);
    return static_cast<DWORD>(m_savedPosition);
}

void CStreamWrapper::RestoreSeekPointer()
{
    const CLocation location = L"CStreamWrapper::RestoreSeekPointer";
    Seek(location, Stream(location), STREAM_SEEK_SET, m_savedPosition);
}

void CStreamWrapper::ResetSeekPointer()
{
    Seek(L"CStreamWrapper::ResetSeekPointer", *m_stream, STREAM_SEEK_SET);
}

void CStreamWrapper::FindInitialReadPosition()
{
    const CLocation location = L"CStreamWrapper::FindInitialReadPosition";
    IStream& stream = Stream(location);
    const std::uint64_t position = Seek(location, stream, STREAM_SEEK_CUR);
    if (position == 0) {
        return;
    }
    Log(LogLevel::Warning, location, L"Stream pointer is not 0!");
    // The end can be found only by moving there. A pointer at 120 in a stream of 120 bytes has
    // nothing left to read and is rewound to 0; one at 40 has to be put back to 40.
    if (position == Seek(location, stream, STREAM_SEEK_END)) {
        Log(LogLevel::Warning, location, L"Stream pointer was at the end of the stream. Set pointer to 0!");
        Seek(location, stream, STREAM_SEEK_SET);
    } else {
        Seek(location, stream, STREAM_SEEK_SET, position);
        // A later RestoreSeekPointer then returns to this starting point instead of the default 0.
        m_savedPosition = position;
    }
}

DWORD CStreamWrapper::GetDataSizeInBytes() const
{
    return GetDataSizeInBytes(*m_stream);
}

DWORD CStreamWrapper::GetDataSizeInBytes(IStream& stream)
{
    return static_cast<DWORD>(Seek(L"CStreamWrapper::GetDataSizeInBytes", stream, STREAM_SEEK_CUR));
}

DWORD CStreamWrapper::ReadDWORD()
{
    const CLocation location = L"CStreamWrapper::ReadDWORD";
    // Starts as zero because a short read that still answers S_OK is accepted, and the bytes it
    // did not fill keep this value. A stream that answers S_FALSE raises an error instead.
    DWORD value = 0;
    ULONG read = 0;
    Expect(location, Stream(location).Read(&value, sizeof(value), &read));
    return value;
}

void CStreamWrapper::WriteDWORD(DWORD value)
{
    const CLocation location = L"CStreamWrapper::WriteDWORD";
    ULONG written = 0;
    Expect(location, Stream(location).Write(&value, sizeof(value), &written));
}

std::wstring CStreamWrapper::ReadString()
{
    return CStringUtilities::ReadFromStream(&Stream(Here()));
}

void CStreamWrapper::WriteString(std::wstring_view text)
{
    CStringUtilities::WriteToStream(text, &Stream(Here()));
}

com::Variant CStreamWrapper::ReadVariant()
{
    com::Variant value;
    const auto read = [&] { value = ReadVariantFromStream(*m_stream); };
    // The stream is checked before the guarded call, since the lambda dereferences it. A missing
    // stream is thus reported as E_INVALIDARG in a StreamError, where the number and text methods
    // raise NotInitialized.
    ExpectValue(L"CStreamWrapper::ReadVariant", m_stream ? com::Guard(read) : E_INVALIDARG);
    return value;
}

void CStreamWrapper::WriteVariant(const com::Variant& value)
{
    const auto write = [&] { WriteVariantToStream(value, *m_stream); };
    ExpectValue(L"CStreamWrapper::WriteVariant", m_stream ? com::Guard(write) : E_INVALIDARG);
}

IStream& CStreamWrapper::Stream(const CLocation& location) const
{
    if (!m_stream) {
        throw CBaseException(location, ErrorCode::NotInitialized);
    }
    return *m_stream;
}
