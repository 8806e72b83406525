#include "ui/toolkit/parser/FdtControlFactory.h"

#include "platform/xml/Node.h"
#include "ui/toolkit/controls/FdtBitEnumeratedControl.h"
#include "ui/toolkit/controls/FdtButtonControl.h"
#include "ui/toolkit/controls/FdtCaptionControl.h"
#include "ui/toolkit/controls/FdtComboBoxControl.h"
#include "ui/toolkit/controls/FdtIPAddressControl.h"
#include "ui/toolkit/controls/FdtImageControl.h"
#include "ui/toolkit/controls/FdtOptionControl.h"
#include "ui/toolkit/controls/FdtStaticTextControl.h"
#include "ui/toolkit/controls/FdtTextControl.h"
#include "ui/toolkit/utilities/Conversions.h"

namespace {

/// The id of the next control whose element names none.
uint32_t ControlIdCounter = 20000;

constexpr int kRightColumn = 1;

int ReadControlId(const xml::Node& element)
{
    const uint32_t id = StringToULongNoCheck(element.Attribute(L"controlId"));
    return static_cast<int>(id != 0 ? id : ControlIdCounter++);
}

int ReadActionId(const xml::Node& element)
{
    return static_cast<int>(StringToULongNoCheck(element.Attribute(L"actionId", L"-1")));
}

CBitEnumeratorList ReadBitEnumerators(const xml::Node& element)
{
    CBitEnumeratorList enumerators;
    for (const xml::Node& bit : element.SelectAll(L".//BitEnumerator")) {
        enumerators.emplace_back(bit.Attribute(L"label"), bit.Attribute(L"tooltip"),
                                 StringToULongNoCheck(bit.Attribute(L"value")));
    }
    return enumerators;
}

POINT ReadLocation(const xml::Node& element)
{
    const auto coordinate = [&](std::wstring_view path) {
        return std::clamp<LONG>(static_cast<LONG>(StringToULongNoCheck(element.ValueAt(path))), -MAXSHORT, MAXSHORT);
    };
    return {coordinate(L".//Location/@x"), coordinate(L".//Location/@y")};
}

// A size below `least` counts as not given.

void OverwriteWidth(CFdtControlBase& control, const xml::Node& element, int least = 1)
{
    if (const int width = StringToInt(element.ValueAt(L"./OverwriteSize/@controlWidth", L"-1")); width >= least) {
        control.SetControlWidth(width);
    }
}

void OverwriteSize(CFdtControlBase& control, const xml::Node& element, int least = 1)
{
    OverwriteWidth(control, element, least);
    if (const int height = StringToInt(element.ValueAt(L"./OverwriteSize/@controlHeight", L"-1")); height >= least) {
        control.SetControlHeight(height);
    }
}

void OverwriteLabelLines(CFdtControlBase& control, const xml::Node& element)
{
    control.SetLabelLines(StringToInt(element.ValueAt(L"./OverwriteLabelLines/@labelLines", L"1")));
}

/// Gives a control that has its windows its label, its tag and its place.
void Place(CFdtControlBase& control, const xml::Node& element)
{
    control.SetLabel(element.Attribute(L"label"));
    control.SetTag(element.Attribute(L"tag"));
    control.SetNewRow(element.ValueAt(L".//Location/@newRow") != L"0");
    control.SetColumn(text::TryParseInteger<int>(element.ValueAt(L".//Location/@column", L"0")).value_or(kRightColumn));
    if (const POINT location = ReadLocation(element); location.x != 0 || location.y != 0) {
        control.MoveTo(location.x, location.y);
    }
    control.SetGroupType(StringToInt(element.Attribute(L"groupType", L"0")));
}

void CreateAndPlace(CFdtControlBase& control, const xml::Node& element)
{
    control.Create();
    Place(control, element);
}

/// An input that the layout disables stays so.
void CreateInput(CInputControlBase& control, const xml::Node& element)
{
    CreateAndPlace(control, element);
    control.SetUnit(element.Attribute(L"unit"));
    const bool enabled = element.Attribute(L"enabled", L"1") == L"1";
    control.EnableInput(enabled);
    control.SetReadOnly(!enabled);
}

// Each Build sets one class of control up from its element. False means that the control is of no use.

bool Build(CFdtTextControl& control, const xml::Node& element)
{
    OverwriteSize(control, element, 0);
    OverwriteLabelLines(control, element);
    control.SetHelpContextId(StringToULong(element.Attribute(L"helpContextID", L"0")));
    if (const int length = StringToInt(element.Attribute(L"stringLength", L"-1")); length > 0) {
        control.SetMaxLength(length);
        control.SetSizeToLength(element.Attribute(L"autoSize") == L"1");
    }
    CreateInput(control, element);
    if (element.Attribute(L"isPassword") == L"1") {
        control.SetPasswordStyle();
    }
    control.ReadValidator(element);
    return true;
}

bool Build(CFdtButtonControl& control, const xml::Node& element)
{
    CreateAndPlace(control, element);
    control.SetActionId(ReadActionId(element));
    control.Update(element);
    return true;
}

bool Build(CFdtComboBoxControl& control, const xml::Node& element)
{
    OverwriteWidth(control, element);
    OverwriteLabelLines(control, element);
    CreateInput(control, element);
    control.SetChoices(CChoiceCollection::Read(element));
    return true;
}

bool Build(CFdtImageControl& control, const xml::Node& element)
{
    if (const std::wstring path = element.Attribute(L"imagePath"); !path.empty()) {
        control.SetImagePath(path);
    } else {
        control.SetResourceId(LOWORD(StringToULongNoCheck(element.Attribute(L"resourceId"))));
    }
    control.ReadImageSize(element);
    control.SetActionId(ReadActionId(element));
    control.Create();
    if (!control.HasBitmap()) {
        return false;
    }
    Place(control, element);
    return true;
}

bool Build(CFdtBitEnumeratedControl& control, const xml::Node& element)
{
    OverwriteLabelLines(control, element);
    control.SetBitEnumerators(ReadBitEnumerators(element));
    CreateInput(control, element);
    control.ReadValidator(element);
    return true;
}

bool Build(CFdtCaptionControl& control, const xml::Node& element)
{
    OverwriteSize(control, element);
    CreateAndPlace(control, element);
    return true;
}

bool Build(CFdtStaticTextControl& control, const xml::Node& element)
{
    OverwriteSize(control, element);
    OverwriteLabelLines(control, element);
    CreateAndPlace(control, element);
    return true;
}

bool Build(CFdtOptionControl& control, const xml::Node& element)
{
    OverwriteLabelLines(control, element);
    const auto itemsEachLine = element.FindAttribute(L"itemsEachLine");
    control.SetOrientation(StringToBool(element.Attribute(L"horizontal")),
                           itemsEachLine ? StringToULong(*itemsEachLine) : CFdtOptionControl::kOneLine);
    control.SetChoices(CChoiceCollection::Read(element));
    CreateInput(control, element);
    return true;
}

bool Build(CFdtIPAddressControl& control, const xml::Node& element)
{
    CreateInput(control, element);
    control.Update(element);
    return true;
}

/// One class of control, and the name of the element that describes it.
struct ControlClass {
    std::wstring_view element;
    std::unique_ptr<IFdtControl> (*make)(const xml::Node&, ControlContext);
};

template <class Control>
std::unique_ptr<IFdtControl> Make(const xml::Node& element, ControlContext context)
{
    context.controlId = ReadControlId(element);
    if constexpr (!std::derived_from<Control, CInputControlBase>) {
        context.stateIconTooltips = false;
        context.showInstanceDatasetIcon = false;
    }
    auto control = std::make_unique<Control>(context);
    return Build(*control, element) ? std::move(control) : nullptr;
}

template <class... Controls>
constexpr ControlClass kClassesOf[sizeof...(Controls)] = {{Controls::kElement, Make<Controls>}...};

constexpr auto& kControlClasses =
    kClassesOf<CFdtTextControl, CFdtPackedAsciiControl, CFdtButtonControl, CFdtComboBoxControl, CFdtImageControl,
               CFdtBitEnumeratedControl, CFdtCaptionControl, CFdtStaticTextControl, CFdtOptionControl,
               CFdtIPAddressControl>;

} // namespace

std::unique_ptr<IFdtControl> CFdtControlFactory::CreateControl(const xml::Node& node, IApplicationView& view,
                                                               IUIController* controller,
                                                               ICustomControlFactory* customFactory)
{
    if (!node || !node.IsElement()) {
        return nullptr;
    }
    const ControlContext context{
        .view = &view,
        .controller = controller,
        .stateIconTooltips = node.ValueAt(L"//ApplicationArea/@enableIconTooltip") == L"1",
        .showInstanceDatasetIcon = StringToBool(node.Attribute(L"showInstanceDatasetIcon")),
    };
    const std::wstring name = node.Name();
    for (const ControlClass& known : kControlClasses) {
        if (known.element == name) {
            return known.make(node, context);
        }
    }
    return customFactory ? customFactory->CreateControl(node, view, controller) : nullptr;
}
