#include "dtm/DeviceModel/parameters/references/ParameterReference.h"

#include "dtm/DeviceModel/parameters/NumericFormat.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/StandardCollectionParameter.h"

namespace {

/// What an index array or a collection holds under the index. Null for any other parameter.
CParameterBase* StepInto(const CParameterBase& container, std::int32_t index)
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

CParameterBase* GetParameterByReference(const IVirtualMemory& memory, ParameterId id, std::span<const IndexEntry> path)
{
    CParameterBase* parameter = memory.GetParameter(id);
    for (const IndexEntry& entry : path) {
        if (!parameter || parameter->GetKind() == ParameterKind::Primitive) {
            break;
        }
        CParameterBase* next = StepInto(*parameter, ResolveIndexReference(memory, entry));
        if (!next) {
            break;
        }
        parameter = next;
    }
    return parameter;
}

CParameterBase& FollowReference(const ParameterReference& reference, CParameterBase& target)
{
    if (reference.kind == ParameterKind::Primitive) {
        return target;
    }
    const std::int32_t index = ResolveIndexReference(target.GetMemory(), reference.indexReference);
    CParameterBase* inner = index != IndexEntry::kNone ? StepInto(target, index) : nullptr;
    return inner ? *inner : target;
}
