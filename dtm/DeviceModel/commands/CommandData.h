#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <vector>

class CLocation;
class CPrimitiveParameter;

// What the assembler and the disassembler share.

/// Turns a value's bytes from stored order into wire order, or back.
std::vector<std::uint8_t> SwapByteOrder(const CPrimitiveParameter& parameter, ByteView value);

/// Logs the name and the value of a parameter that travels. The caller holds the lock of its set.
void TraceParameter(const CLocation& location, const CPrimitiveParameter& parameter);
