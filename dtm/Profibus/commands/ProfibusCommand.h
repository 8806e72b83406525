#pragma once

#include "dtm/DeviceModel/commands/Command.h"
#include "dtm/DeviceModel/commands/CommandIdentifier.h"

#include <cstdint>

/// A command that moves data in one direction, in a single transaction. Its name is its id in decimal.
class CProfibusCommand : public CCommand {
public:
    CProfibusCommand(CommandId id, CommandDirection direction);

    CommandId GetCommandId() const { return m_id; }
    CommandDirection GetDirection() const { return m_direction; }

private:
    const CommandId m_id;
    const CommandDirection m_direction;
};

/// The DP-V1 read or write of the record at one slot and index.
class CProfibusCommandBlock : public CProfibusCommand {
public:
    CProfibusCommandBlock(CommandId id, std::uint32_t slot, std::uint32_t index, CommandDirection direction);

    std::uint32_t GetSlot() const { return m_slot; }
    std::uint32_t GetIndex() const { return m_index; }

private:
    const std::uint32_t m_slot;
    const std::uint32_t m_index;
};
