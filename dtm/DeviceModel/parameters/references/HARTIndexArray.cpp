#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"

#include <algorithm>

CHARTIndexArray::CHARTIndexArray(std::wstring_view name, IVirtualMemory& memory, ParameterId id,
                                 std::vector<ArrayElement> elements)
    : CValuelessParameter(name, memory, id, ParameterKind::IndexArray), m_elements(std::move(elements))
{
}

ArrayElement CHARTIndexArray::GetArrayElement(std::uint32_t index) const
{
    const auto found = std::ranges::find(m_elements, index, &ArrayElement::index);
    return found != m_elements.end() ? *found : ArrayElement{};
}

const CParameterBase& CHARTIndexArray::GetParameterAtIndex(std::uint32_t index) const
{
    const ArrayElement element = GetArrayElement(index);
    const CParameterBase* parameter = GetMemory().GetParameter(element.parameterId);
    if (!parameter) {
        throw CBaseException(L"CHARTIndexArray::GetParameterAtIndex",
                             GetLanguageText(L"COLLECTION_PARAMETER_NOT_FOUND"));
    }
    return FollowReference(element, *parameter);
}
