#pragma once

#include "dtm/Profibus/commands/ProfibusCommand.h"

#include <map>
#include <memory>

/// Owns blocks by their command id. Reads and writes do not look here: theirs are in the command store.
class CProfibusBlockStore {
public:
    /// An id keeps its first block.
    void AddBlock(std::unique_ptr<CProfibusCommandBlock> block, CommandId id);
    /// Null for an unknown id.
    CProfibusCommandBlock* GetBlock(CommandId id) const;

private:
    std::map<CommandId, std::unique_ptr<CProfibusCommandBlock>> m_blocks;
};
