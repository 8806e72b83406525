/*
 * Turns the controls of a view, or of a list of controls, into one translated ViewData document.
 * Both requests pass through Translated, which handles failures, and Build, which walks the
 * controls. They differ in how they select the controls and in the function with which Build reads
 * each one. That function returns a second one, which Build calls once the tag has proved to be a
 * parameter in the virtual memory.
 */
#include "dtm/DeviceModel/descriptions/ViewBuilder.h"

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/text/Translator.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/text/Format.h"

namespace {

// The build runs inside the try block, so a layout that fails to parse ends here too. The text is
// assigned after building and translating have both succeeded; a failure in either leaves
// kEmptyViewData.
std::wstring Translated(const std::function<xml::Document()>& build)
{
    // Both requests report under this name, also on top of the call stack of a CBaseException.
    const CLocation location = L"Error in GetViewData()";
    std::wstring viewData = kEmptyViewData;
    try {
        const xml::Document document = build();
        CTranslator::TranslateAttributeValues(document);
        viewData = document.Xml();
    } catch (const CBaseException& failure) {
        LogException(CBaseException(location, failure));
    } catch (...) {
        LogCurrentException(location);
    }
    return viewData;
}

} // namespace

std::vector<xml::Node> SelectControlsOfView(std::wstring_view layout, std::int32_t viewId)
{
    const xml::Node view = LoadXml(layout).Select(
        text::Format(L"//UILayoutDescription/ApplicationArea/GenericView[@viewId='%d']", viewId));
    // The path covers the view's descendants, so a tag on the view itself does not count.
    return view ? view.SelectAll(L".//*[@tag]") : std::vector<xml::Node>();
}

std::vector<xml::Node> SelectListedControls(std::wstring_view listOfControls)
{
    return LoadXml(listOfControls, kValidate).SelectAll(L"/ListOfControls/Control");
}

CViewBuilder::CViewBuilder(IParameterDescriptionBuilder& descriptions, IVirtualMemory* memory,
                           const IOperations* operations, const IParameterDescriptionBuilder& instanceDescriptions)
    : m_descriptions(&descriptions),
      m_memory(memory),
      m_operations(operations),
      m_instanceDescriptions(instanceDescriptions)
{
}

void CViewBuilder::SetVirtualMemory(IVirtualMemory* memory)
{
    m_memory = memory;
    // Build checks ids against the memory here, while the descriptions come from the builder, so
    // both have to change together.
    m_descriptions->SetVirtualMemory(memory);
}

std::wstring CViewBuilder::GetViewData(std::wstring_view layout, std::int32_t viewId) const
{
    return Translated([&] {
        return Build(SelectControlsOfView(layout, viewId), [&](const xml::Node& control) -> DescribeParameter {
            // Read only for a parameter: a method is described whatever the control says of it.
            return [&, control](ParameterId id) {
                // A control without the attribute counts as enabled. An exception from the
                // conversion reaches the catch in Build and costs this control alone.
                const bool enabled = CConversions::to_bool(control.Attribute(L"enabled", L"1"));
                return m_descriptions->GetParameterDescription(id, enabled);
            };
        });
    });
}

std::wstring CViewBuilder::GetViewDataEx(std::wstring_view listOfControls) const
{
    return Translated([&] {
        bool hasPreEditAction = false;
        const xml::Document viewData =
            Build(SelectListedControls(listOfControls), [&](const xml::Node& control) -> DescribeParameter {
                // Read first, so that a flag which is neither true nor false skips a method as well.
                const bool fromInstance = CConversions::to_bool(control.Attribute(L"showInstanceDatasetIcon"));
                // The flag is captured by value because it is a local of the outer function, which
                // has returned by the time Build calls this one.
                return [&, fromInstance](ParameterId id) {
                    const auto* const parameter = dynamic_cast<const CPrimitiveParameter*>(m_memory->GetParameter(id));
                    // One parameter with an action is enough. The flag is raised before the
                    // description is requested, so a parameter whose description then fails still
                    // counts.
                    hasPreEditAction |= parameter && parameter->GetPreEditAction() != kNoAction;
                    return (fromInstance ? m_instanceDescriptions : *m_descriptions).GetParameterDescription(id, true);
                };
            });
        // Has to follow Build, which raises the flag while it describes the parameters. The
        // attribute is written when false as well.
        viewData.Root().SetAttribute(L"preEditActionFlag", hasPreEditAction);
        return viewData;
    });
}

xml::Document CViewBuilder::Build(const std::vector<xml::Node>& controls, const ReadControl& read) const
{
    const xml::Document document = LoadXml(kEmptyViewData);
    for (const xml::Node& control : controls) {
        try {
            const std::wstring tag = control.Attribute(L"tag");
            const DescribeParameter describe = read(control);
            // Methods take precedence: a tag that names one is not converted to an id. Without
            // operations, each tag is taken for a parameter id.
            if (m_operations && m_operations->HasMethod(tag)) {
                AddMethod(document.Root(), tag);
            } else if (const ParameterId id = CConversions::to_ulong(tag); m_memory && m_memory->Contains(id)) {
                // The description arrives as text and is parsed before anything is appended, so a
                // failed parse leaves no partial element behind.
                document.Root().Append(LoadXml(describe(id)).Root());
            }
        } catch (...) {
            // One control that cannot be described must not cost the view all the others.
        }
    }
    return document;
}

void CViewBuilder::AddMethod(const xml::Node& viewData, const std::wstring& tag) const
{
    if (const IMethod* const method = m_operations->FindMethodByName(tag)) {
        const std::wstring tooltipKey = method->GetTooltipKey();
        viewData.AddElement(L"ControlData",
                            {{L"tag", tag},
                             {L"label", GetLanguageText(method->GetLabelKey())},
                             {L"name", L""},
                             {L"tooltip", tooltipKey.empty() ? tooltipKey : GetLanguageText(tooltipKey)},
                             {L"onlineMethod", true}});
    }
}
