#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <limits>

enum class CommandDirection { Read, Write };

/// Names a command and one of its transactions.
struct CCommandIdentifier {
    CommandId commandId = std::numeric_limits<CommandId>::max();
    std::int32_t transactionIndex = -1;

    bool operator==(const CCommandIdentifier&) const = default;
};
