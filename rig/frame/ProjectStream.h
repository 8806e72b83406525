#pragma once

#include "rig/common/Bytes.h"

#include "platform/com/Ptr.h"

namespace rig {

/// A stream in memory that stands at the start of `content`.
com::Ptr<IStream> MakeStream(const Bytes& content = {});
/// Everything that a stream of MakeStream holds.
Bytes ContentOf(IStream& stream);

/// What IPersistStreamInit::Save of `dtm` writes. The dirty flag is cleared; a failure is thrown.
Bytes SaveDataSet(const com::Ptr<IUnknown>& dtm);

} // namespace rig
