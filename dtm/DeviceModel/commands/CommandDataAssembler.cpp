#include "dtm/DeviceModel/commands/CommandDataAssembler.h"

#include "dtm/DeviceModel/commands/BitGroup.h"
#include "dtm/DeviceModel/commands/CommandData.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/text/Numbers.h"
#include "platform/thread/Locks.h"

#include <utility>

namespace {

void CloseGroup(CBitGroup& group, CBinaryBuffer& output)
{
    output.AppendBytes(std::exchange(group, {}).GetBytes());
}

/// Null for an item that sends no value.
const CPrimitiveParameter* FindSource(const IVirtualMemory& parameters, const CTransactionItem& item)
{
    if (item.kind == ItemKind::Parameter) {
        return &parameters.GetPrimitiveParameter(item.parameterId);
    }
    const CParameterBase* element = item.kind == ItemKind::ElementReference
                                        ? GetParameterByReference(parameters, item.parameterId, item.indexPath)
                                        : nullptr;
    return element ? &parameters.GetPrimitiveParameter(element->GetId()) : nullptr;
}

} // namespace

void CCommandDataAssembler::AssembleData(std::span<const CTransactionItem> items, CBinaryBuffer& output) const
{
    constexpr const wchar_t* kFunction = L"CCommandDataAssembler::AssembleData";

    // One lock for all items, so that a commit cannot fall between two values of one request.
    const CAutoLock lock(m_parameters.GetLock());
    CBitGroup group;
    for (const CTransactionItem& item : items) {
        if (item.kind == ItemKind::Constant) {
            output.AppendInt8(item.constant);
            Log(LogLevel::Trace, kFunction, L"A constant is added", text::ToString(item.constant));
        } else if (const CPrimitiveParameter* parameter = FindSource(m_parameters, item)) {
            TraceParameter(kFunction, *parameter);
            AssembleDataForParameter(item, *parameter, group, output);
        }
    }
    CloseGroup(group, output);
}

void CCommandDataAssembler::AssembleDataForParameter(const CTransactionItem& item, const CPrimitiveParameter& parameter,
                                                     CBitGroup& group, CBinaryBuffer& output) const
{
    if (item.bitMask == 0) {
        CloseGroup(group, output);
        output.AppendBytes(SwapByteOrder(parameter, parameter.GetValueBytes()));
        return;
    }
    if (!group.HasRoomFor(item)) {
        CloseGroup(group, output);
        group = CBitGroup::For(item);
    }
    group.PackBitField(item.bitMask, parameter.GetValueBytes());
}
