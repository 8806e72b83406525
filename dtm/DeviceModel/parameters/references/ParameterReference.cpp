#include "dtm/DeviceModel/parameters/references/ParameterReference.h"

#include "dtm/DeviceModel/parameters/NumericFormat.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/StandardCollectionParameter.h"

namespace {

/// What an index array or a collection holds under the index. Null for any other parameter.
const CParameterBase* StepInto(const CParameterBase& container, std::int32_t index)
{
    if (const auto* array = dynamic_cast<const CHARTIndexArray*>(&container)) {
        return &array->GetParameterAtIndex(index);
    }
    if (const auto* collection = dynamic_cast<const CStandardCollectionParameter*>(&container)) {
        return &collection->GetMemberParameter(index);
    }
    return nullptr;
}

} // namespace

std::int32_t ResolveIndexReference(const IVirtualMemory& memory, const IndexEntry& entry)
{
    if (!entry.isParameter || entry.number == IndexEntry::kNone) {
        return entry.number;
    }
    const double value = memory.GetPrimitiveParameter(entry.number).GetValueWrapper().GetDouble();
    return static_cast<std::int32_t>(TruncateToInteger(value));
}

const CParameterBase* GetParameterByReference(const IVirtualMemory& memory, ParameterId id,
                                              std::span<const IndexEntry> path)
{
    const CParameterBase* parameter = memory.GetParameter(id);
    for (const IndexEntry& entry : path) {
        if (!parameter || parameter->GetKind() == ParameterKind::Primitive) {
            break;
        }
        const CParameterBase* next = StepInto(*parameter, ResolveIndexReference(memory, entry));
        if (!next) {
            break;
        }
        parameter = next;
    }
    return parameter;
}

const CParameterBase& FollowReference(const ParameterReference& reference, const CParameterBase& target)
{
    if (reference.kind == ParameterKind::Primitive) {
        return target;
    }
    const std::int32_t index = ResolveIndexReference(target.GetMemory(), reference.indexReference);
    const CParameterBase* inner = index != IndexEntry::kNone ? StepInto(target, index) : nullptr;
    return inner ? *inner : target;
}
