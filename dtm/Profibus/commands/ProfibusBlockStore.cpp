/*
 * Maps ids to command blocks and lends out plain pointers to them.
 */
#include "dtm/Profibus/commands/ProfibusBlockStore.h"

void CProfibusBlockStore::AddBlock(std::unique_ptr<CProfibusCommandBlock> block, CommandId id)
{
    // A block refused for a taken id is destroyed on return.
    m_blocks.try_emplace(id, std::move(block));
}

CProfibusCommandBlock* CProfibusBlockStore::GetBlock(CommandId id) const
{
    const auto found = m_blocks.find(id);
    return found == m_blocks.end() ? nullptr : found->second.get();
}
