#include "dtm/Profibus/modules/SlotLayout.h"

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/Profibus/modules/IProfibusModuleManager.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"

namespace {

constexpr std::wstring_view kTemplate =
    L"<UILayoutDescription><NavigationArea hide='1'/><ApplicationArea enableIconTooltip='1'>"
    L"<GenericView viewId='2000' layoutManager='SingleColumnLayout'/></ApplicationArea></UILayoutDescription>";

/// Empty for a type that has no control.
std::wstring_view ControlNameOf(const CPrimitiveParameter& parameter)
{
    if (const auto* bits = dynamic_cast<const CBitEnumParameter*>(&parameter)) {
        return bits->GetDisplayStyle() == BitDisplayStyle::Led ? L"FdtLEDControl" : L"FdtBitEnumeratedControl";
    }
    switch (const ValueType type = parameter.GetValueType()) {
    case ValueType::PackedAscii:
        return L"FdtPackedAsciiControl";
    case ValueType::Ascii:
    case ValueType::BitString:
    case ValueType::Time:
        return L"FdtTextControl";
    case ValueType::Date:
        return L"FdtDatePickerControl";
    default:
        if (IsEnumType(type)) {
            return L"FdtComboBoxControl";
        }
        return IsEditableNumberType(type) ? L"FdtNumericControl" : L"";
    }
}

void AddParameterControl(const CPrimitiveParameter& parameter, const xml::Node& view)
{
    const std::wstring_view name = ControlNameOf(parameter);
    if (!parameter.IsVisible() || !parameter.IsWritable() || name.empty()) {
        return;
    }
    const xml::Node control = view.AddElement(name, {{L"tag", parameter.GetId()}});
    if (const auto* number = dynamic_cast<const CNumericParameter*>(&parameter)) {
        if (const std::wstring& format = *number->GetOptions().editFormat; !format.empty()) {
            control.SetAttribute(L"editFormat", format);
        }
    } else if (const auto* bits = dynamic_cast<const CBitEnumParameter*>(&parameter)) {
        control.AddElement(L"BitEnumeratorList");
        // The keys are those of the first entry of a mask, should a mask stand twice.
        for (const CPossibleEnumValue& entry : bits->GetEntries()) {
            const std::uint32_t mask = entry.GetValue();
            CSharedUITags::AddBitEnumerator(control, InBraces(bits->GetTextForValue(mask)), mask,
                                            InBraces(bits->GetHelpForValue(mask)), L"ok");
        }
    }
}

} // namespace

std::wstring BuildSlotLayout(std::wstring_view configuration, IProfibusModuleManager& modules,
                             const IVirtualMemory& userParameters)
{
    const xml::Document layout = LoadXml(kTemplate, kValidate);
    const auto addControls = [&, view = layout.Select(L"//GenericView")](const std::vector<ParameterId>& ids) {
        for (const ParameterId id : ids) {
            if (const auto* parameter = dynamic_cast<const CPrimitiveParameter*>(userParameters.GetParameter(id))) {
                AddParameterControl(*parameter, view);
            }
        }
    };

    addControls(modules.GetUserParameterIds());
    for (const xml::Node& slot : LoadXml(configuration).SelectAll(L"//Slot")) {
        if (const CProfibusModule* module = modules.GetModule(CConversions::to_long(slot.Attribute(L"selModuleID")))) {
            addControls(module->userParameterIds);
        }
    }
    return layout.Xml();
}
