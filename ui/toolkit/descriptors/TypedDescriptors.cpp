#include "ui/toolkit/descriptors/TypedDescriptors.h"

#include "platform/xml/Node.h"
#include "ui/toolkit/utilities/Conversions.h"

#include <algorithm>

namespace {

template <class Item, class Key>
const Item* FindLast(const std::vector<Item>& items, uint32_t wanted, Key key)
{
    const auto found = std::ranges::find(items.rbegin(), items.rend(), wanted, key);
    return found == items.rend() ? nullptr : &*found;
}

/// The children of one name of the first element that the path selects.
std::vector<xml::Node> ItemsOf(const xml::Node& controlData, std::wstring_view listPath, std::wstring_view itemName)
{
    const xml::Node list = controlData.Select(listPath);
    return list ? list.SelectAll(itemName) : std::vector<xml::Node>();
}

} // namespace

CNumericParameterDescriptor::CNumericParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                         com::Ptr<IParameterAccess> access,
                                                         std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CNumericParameterDescriptor::ReadOwnAttributes(const xml::Node& controlData)
{
    try {
        m_max = controlData.Attribute(L"max");
        m_min = controlData.Attribute(L"min");
    } catch (const std::exception&) {
        m_max.clear();
        m_min.clear();
    }
}

CStringParameterDescriptor::CStringParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                       com::Ptr<IParameterAccess> access, std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CStringParameterDescriptor::ReadOwnAttributes(const xml::Node& controlData)
{
    m_stringLength = text::TryParseInteger<int>(controlData.Attribute(L"stringLength")).value_or(kUnknownLength);
}

CEnumParameterDescriptor::CEnumParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                   com::Ptr<IParameterAccess> access, std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CEnumParameterDescriptor::ReadOwnAttributes(const xml::Node& controlData)
{
    m_choices.clear();
    try {
        m_selectedIndex = StringToUInt32(controlData.Attribute(L"selectedIndex", L"0"));
        for (const xml::Node& choice : ItemsOf(controlData, L"//ChoiceCollection", L"Choice")) {
            const uint32_t tag = StringToULong(choice.Attribute(L"tag"));
            m_choices.push_back({choice.Attribute(L"caption"), choice.Attribute(L"tooltip"), tag});
        }
    } catch (const std::exception&) {
        // The choices read so far are still of use.
    }
}

const EnumChoiceItem* CEnumParameterDescriptor::FindChoice(uint32_t tag) const
{
    return FindLast(m_choices, tag, &EnumChoiceItem::tag);
}

std::optional<int> CEnumParameterDescriptor::FindCurrentChoicePosition() const
{
    if (m_choices.empty()) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(m_choices, StringToUInt32(GetValue()), &EnumChoiceItem::tag);
    return found == m_choices.end() ? std::nullopt : std::optional(static_cast<int>(found - m_choices.begin()));
}

CBitEnumParameterDescriptor::CBitEnumParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                         com::Ptr<IParameterAccess> access,
                                                         std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CBitEnumParameterDescriptor::ReadOwnAttributes(const xml::Node& controlData)
{
    m_enumerators.clear();
    for (const xml::Node& bit : ItemsOf(controlData, L"//BitEnumeratorList", L"BitEnumerator")) {
        m_enumerators.emplace_back(bit.Attribute(L"label"), bit.Attribute(L"tooltip"),
                                   StringToULong(bit.Attribute(L"value")));
    }
}

const CBitEnumerator* CBitEnumParameterDescriptor::FindBitEnumerator(uint32_t value) const
{
    return FindLast(m_enumerators, value, &CBitEnumerator::GetValue);
}

CFFValueArrayParameterDescriptor::CFFValueArrayParameterDescriptor(ViewType viewType, uint32_t parameterId,
                                                                   com::Ptr<IParameterAccess> access,
                                                                   std::wstring_view description)
    : CParameterDescriptor(parameterId, std::move(access))
{
    Load(viewType, description);
}

void CFFValueArrayParameterDescriptor::ReadOwnAttributes(const xml::Node& controlData)
{
    m_elements.clear();
    const xml::Node array = controlData.Select(L"//FFValueArray");
    if (!array) {
        return;
    }
    m_elementType = array.Attribute(L"elementType");
    m_arrayValueType = array.Attribute(L"valueType");
    for (const xml::Node& element : array.SelectAll(L"ArrayElement")) {
        m_elements.push_back(
            {element.Attribute(L"index"), element.Attribute(L"value"), element.Attribute(L"description")});
    }
}
