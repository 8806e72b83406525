#pragma once

#include "platform/com/Variant.h"

// A VARIANT as the project stream holds it: its type, then its bytes or else its text. Failures are com::Error.

com::Variant ReadVariantFromStream(IStream& stream);
void WriteVariantToStream(const com::Variant& value, IStream& stream);
