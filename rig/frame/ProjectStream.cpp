#include "rig/frame/ProjectStream.h"

#include <ocidl.h>

namespace rig {

com::Ptr<IStream> MakeStream(const Bytes& content)
{
    com::Ptr<IStream> stream;
    com::Check(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
    if (!content.empty()) {
        com::Check(stream->Write(content.data(), static_cast<ULONG>(content.size()), nullptr));
        com::Check(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    }
    return stream;
}

Bytes ContentOf(IStream& stream)
{
    ULARGE_INTEGER size{};
    com::Check(stream.Seek({}, STREAM_SEEK_END, &size));
    com::Check(stream.Seek({}, STREAM_SEEK_SET, nullptr));
    Bytes content(size.LowPart);
    if (!content.empty()) {
        com::Check(stream.Read(content.data(), size.LowPart, nullptr));
    }
    return content;
}

Bytes SaveDataSet(const com::Ptr<IUnknown>& dtm)
{
    const com::Ptr<IStream> stream = MakeStream();
    com::Check(dtm.As<IPersistStreamInit>()->Save(stream.Get(), TRUE));
    return ContentOf(*stream);
}

} // namespace rig
