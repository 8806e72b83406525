/*
 * Chooses and writes the XML control for a parameter, from its class, its value type and the
 * options of the menu item. BuildParameterControlXml separates images from primitive parameters;
 * the latter are split into numbers, enumerations, bit enumerations and values entered as text.
 * The builders for primitive parameters start from AddControl, which appends the element to the
 * view, and then add what is special to their kind. A null node means that nothing was added to
 * the view.
 */
#include "dtm/DeviceModel/menu/ParameterControls.h"

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/menu/MenuItem.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/StringParameter.h"
#include "dtm/DeviceModel/parameters/references/ImageParameter.h"
#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/foundation/text/LanguageSupport.h"

namespace {

/// Appends a control with the attributes that every parameter's control has.
xml::Node AddControl(const xml::Node& view, std::wstring_view name, const CParameterBase& parameter,
                     const ControlOptions& options)
{
    const xml::Node control = view.AddElement(name, {{L"tag", parameter.GetId()}});
    if (options.helpContextId != kNotGiven) {
        control.SetAttribute(L"helpContextID", options.helpContextId);
    }
    // Only the option of the menu item disables the control here. A parameter that is read-only by
    // its handling does not get the attribute.
    if (options.readOnly) {
        control.SetAttribute(L"enabled", false);
    }
    control.SetAttribute(L"showInstanceDatasetIcon", options.datasetIcon);
    return control;
}

// Either source is enough: the menu item may restrict a writable parameter, but it cannot make one
// with Read handling writable.
bool IsReadOnly(const CPrimitiveParameter& parameter, const ControlOptions& options)
{
    return options.readOnly || parameter.GetHandling() == ParameterHandling::Read;
}

xml::Node BuildTextControlXml(std::wstring_view name, const CPrimitiveParameter& parameter,
                              const ControlOptions& options, const xml::Node& view)
{
    const xml::Node control = AddControl(view, name, parameter, options);
    // Enumerations, dates and other values come through here as well; autoSize has an effect for
    // string parameters only.
    if (const auto* string = dynamic_cast<const CStringParameter*>(&parameter)) {
        if (options.autoSize) {
            control.SetAttributes({{L"autoSize", true}, {L"stringLength", string->GetMaximumLength()}});
        }
        if (string->IsPassword()) {
            control.SetAttribute(L"isPassword", true);
        }
    }
    // The width becomes a child element, not an attribute. Numeric, option button and bit controls
    // do not pass through here, so controlWidth has no effect on them.
    if (options.controlWidth != kNotGiven) {
        control.AddElement(L"OverwriteSize", {{L"controlWidth", options.controlWidth}});
    }
    return control;
}

xml::Node BuildNumericControlXml(const CNumericParameter& number, const ControlOptions& options, const xml::Node& view)
{
    // Both conditions are needed. A refreshing number that can be edited keeps the input control,
    // and so does a read-only number that does not refresh.
    const bool display = number.IsRefreshing() && IsReadOnly(number, options);
    const xml::Node control =
        AddControl(view, display ? L"FdtAnalogDisplayControl" : L"FdtNumericControl", number, options);
    if (const std::wstring& format = *number.GetOptions().editFormat; !format.empty()) {
        control.SetAttribute(L"editFormat", format);
    }
    return control;
}

xml::Node BuildOptionControlXml(const CEnumParameter& enumeration, const ControlOptions& options, const xml::Node& view)
{
    const EnumPresentation& presentation = enumeration.GetPresentation();
    const xml::Node control = AddControl(view, L"FdtOptionControl", enumeration, options);
    // Unlike in AddControl, enabled is written in both cases, so an editable group of buttons
    // carries an explicit true.
    control.SetAttributes({{L"enabled", !options.readOnly},
                           {L"horizontal", presentation.horizontal},
                           {L"itemsEachLine", static_cast<std::uint32_t>(presentation.itemsPerLine)}});
    CSharedUITags::AddChoices(control, enumeration);
    return control;
}

xml::Node BuildEnumControlXml(const CEnumParameter& enumeration, const ControlOptions& options, const xml::Node& view)
{
    const EnumDisplayStyle style = enumeration.GetPresentation().style;
    // This style is tested before read-only, so a read-only enumeration still appears as buttons
    // and not as text.
    if (style == EnumDisplayStyle::OptionButtons) {
        return BuildOptionControlXml(enumeration, options, view);
    }
    // Here the handling of the parameter counts as well as the option, so an enumeration with Read
    // handling is shown as text even if the menu item does not ask for it.
    const bool asText = style == EnumDisplayStyle::ReadOnlyText || IsReadOnly(enumeration, options);
    return BuildTextControlXml(asText ? L"FdtEnumTextControl" : L"FdtCustomComboBoxControl", enumeration, options,
                               view);
}

std::wstring_view ControlNameOf(BitDisplayStyle style)
{
    switch (style) {
    case BitDisplayStyle::Led:
        return L"FdtLEDControl";
    case BitDisplayStyle::AlternativeLed:
        return L"FdtLEDControl2";
    default:
        return L"FdtBitEnumeratedControl";
    }
}

xml::Node BuildBitEnumControlXml(const CBitEnumParameter& bits, const MenuItem& item, const xml::Node& view)
{
    // With mask 0x04 the control is a FdtBitControl with bitMask 4, and its list holds only the
    // entries whose value is 4. With mask 0 the display style picks the control and the list holds
    // all entries.
    const bool singleBit = item.bitMask != 0;
    const xml::Node control =
        AddControl(view, singleBit ? L"FdtBitControl" : ControlNameOf(bits.GetDisplayStyle()), bits, item.options);
    if (singleBit) {
        control.SetAttribute(L"bitMask", item.bitMask);
    }
    BuildBitEnumeratorXml(bits, control, item.bitMask);
    return control;
}

/// The control of a value that is entered as a text; empty for a type that has none.
std::wstring_view TextControlNameOf(ValueType type, const ControlOptions& options)
{
    if (IsIndexType(type)) {
        return options.readOnly ? L"FdtEnumTextControl" : L"FdtCustomComboBoxControl";
    }
    // Packed ASCII and dates are tested before the general string test, so they get their own
    // controls whatever that test would say.
    if (type == ValueType::PackedAscii) {
        return L"FdtPackedAsciiControl";
    }
    if (type == ValueType::Date || type == ValueType::CustomDate) {
        return L"FdtDatePickerControl";
    }
    // This is a range test, so it depends on the order of ValueType: a value inserted between
    // these two would get a text control.
    const bool fieldbusType = type >= ValueType::FFVisible && type <= ValueType::FFValueArray;
    return IsStringType(type) || type == ValueType::Time || fieldbusType ? L"FdtTextControl" : L"";
}

xml::Node BuildPrimitiveControlXml(const CPrimitiveParameter& parameter, const MenuItem& item, const xml::Node& view)
{
    // The value type decides before the class does. The cast to a reference throws std::bad_cast
    // if a parameter with an editable number type is not a CNumericParameter.
    if (IsEditableNumberType(parameter.GetValueType())) {
        return BuildNumericControlXml(dynamic_cast<const CNumericParameter&>(parameter), item.options, view);
    }
    if (const auto* enumeration = dynamic_cast<const CEnumParameter*>(&parameter)) {
        return BuildEnumControlXml(*enumeration, item.options, view);
    }
    if (const auto* bits = dynamic_cast<const CBitEnumParameter*>(&parameter)) {
        return BuildBitEnumControlXml(*bits, item, view);
    }
    const std::wstring_view name = TextControlNameOf(parameter.GetValueType(), item.options);
    // Without a control name nothing is appended, and the caller gets a null node.
    return name.empty() ? nullptr : BuildTextControlXml(name, parameter, item.options, view);
}

} // namespace

xml::Node BuildParameterControlXml(const CParameterBase* parameter, const MenuItem& item, const xml::Node& view)
{
    // An image is written without asking for its visibility, and the options of the item are not
    // used. The path is first resolved for the language and then made absolute.
    if (const auto* image = dynamic_cast<const CImageParameter*>(parameter)) {
        return BuildImageControlXml(MakeAbsolutePath(GetLanguageText(image->GetImagePath())), image->GetId(), view);
    }
    const auto* const primitive = dynamic_cast<const CPrimitiveParameter*>(parameter);
    // The cast gives null for a null parameter as well as for one that is not primitive, so both
    // end in a null node. The visibility tested is that of the parameter; options.visible is not
    // looked at here.
    return primitive && primitive->IsVisible() ? BuildPrimitiveControlXml(*primitive, item, view) : nullptr;
}

xml::Node BuildImageControlXml(std::wstring_view path, const xml::Value& tag, const xml::Node& view)
{
    return view.AddElement(L"FdtImageControl", {{L"tag", tag}, {L"imagePath", path}});
}

void BuildBitEnumeratorXml(const CBitEnumParameter& bits, const xml::Node& control, std::uint32_t onlyMask)
{
    const xml::Node list = control.AddElement(L"BitEnumeratorList");
    for (const CPossibleEnumValue& entry : bits.GetEntries()) {
        // The value must equal the mask; sharing a bit is not enough. Mask 2 picks the entry with
        // value 2 but not one with value 6, and a mask that matches no entry leaves the list
        // empty.
        if (onlyMask != 0 && entry.GetValue() != onlyMask) {
            continue;
        }
        const xml::Node bit =
            list.AddElement(L"BitEnumerator", {{L"label", InBraces(entry.GetTextKey())}, {L"value", entry.GetValue()}});
        if (!entry.GetHelpKey().empty()) {
            bit.SetAttribute(L"tooltip", InBraces(entry.GetHelpKey()));
        }
        bit.SetAttribute(L"status", L"ok");
    }
}
