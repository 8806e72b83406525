#include "dtm/product/commands/ProfibusCommandInitializer.h"

#include "dtm/DeviceModel/commands/CommandAssembler.h"
#include "dtm/DeviceModel/commands/CommandSelector.h"
#include "dtm/Profibus/commands/ProfibusCommand.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/product/commands/CommandTable.h"

using CommandTable::Command;
using CommandTable::Record;

namespace {

std::unique_ptr<CCommand> MakeBlock(const Record& record, CommandId id, CommandDirection direction)
{
    auto block = std::make_unique<CProfibusCommandBlock>(id, record.slot, record.index, direction);
    for (const ParameterId item : record.items.Ids()) {
        if (direction == CommandDirection::Read) {
            block->AddReadItem(item);
        } else {
            block->AddWriteItem(item);
        }
    }
    return block;
}

} // namespace

void CProfibusCommandInitializer::Initialize()
{
    const auto add = [this](const Record& record, const Command& command, CommandDirection direction) {
        m_assembler.AddCommand(MakeBlock(record, command.id, direction), command.id);
        for (const ParameterId parameter : command.selectors.Ids()) {
            m_selector.RegisterParameterCommand(parameter, command.id, direction);
        }
    };
    StoreAndLog(L"CProfibusCommandInitializer::Initialize", [&] {
        for (const Record& record : CommandTable::Records()) {
            if (record.read) {
                add(record, *record.read, CommandDirection::Read);
            }
            if (record.write) {
                add(record, *record.write, CommandDirection::Write);
            }
        }
    });
}
