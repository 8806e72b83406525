/*
 * Builds commands that have their transaction from construction on; a block adds the slot and
 * index that it addresses.
 */
#include "dtm/Profibus/commands/ProfibusCommand.h"

#include "platform/text/Numbers.h"

CProfibusCommand::CProfibusCommand(CommandId id, CommandDirection direction)
    : CCommand(text::ToString(id)), m_id(id), m_direction(direction)
{
    CreateTransaction();
}

CProfibusCommandBlock::CProfibusCommandBlock(CommandId id, std::uint32_t slot, std::uint32_t index,
                                             CommandDirection direction)
    : CProfibusCommand(id, direction), m_slot(slot), m_index(index)
{
}
