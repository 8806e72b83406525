#include "dtm/DeviceModel/commands/Transaction.h"

std::optional<ParameterId> ResolveItem(const IVirtualMemory& memory, const CTransactionItem& item)
{
    if (item.kind == ItemKind::Parameter) {
        return item.parameterId;
    }
    if (item.kind == ItemKind::ElementReference) {
        const CParameterBase* element = GetParameterByReference(memory, item.parameterId, item.indexPath);
        if (element && element->GetKind() == ParameterKind::Primitive) {
            return element->GetId();
        }
    }
    return std::nullopt;
}
