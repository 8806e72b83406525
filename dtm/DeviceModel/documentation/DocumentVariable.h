#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

class CDocumentation;
class IDeviceModelLogger;
class IVirtualMemory;

/// Adds a parameter to the document's current list: its label, its value in words, its unit and its range. One that is
/// unknown, hidden or without a value is left out. A failure is only logged.
void InsertDocumentVariable(ParameterId id, const IVirtualMemory& memory, CDocumentation& document,
                            IDeviceModelLogger& logger);
