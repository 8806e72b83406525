/*
 * Answers the user interfaces out of the parameter sets: it describes parameters and views, takes
 * entered values, and runs the actions around an edit. One view builder and one description
 * builder serve all view types, so they are pointed at the requested set before each use. An entry
 * takes one of three roads, through the offline set's owner, the online set's owner or straight to
 * a set without an owner, and all three end in the same checks. Once the builders are destroyed,
 * descriptions come back as empty documents, while entries and edit actions still work.
 */
#include "dtm/DeviceModel/ui/UIServiceBase.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/communication/OnlineSetOwner.h"
#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/descriptions/ViewBuilder.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/DeviceModel/transfer/OfflineSetOwner.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/text/Format.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr const wchar_t* kPreEditFailure = L"Error in ExecutePreEditActions()";
constexpr std::wstring_view kDescriptionFailure = L"Error in CUIServiceBase::GetParameterDescription - ";

} // namespace

// The view builder is given references to both description builders, so these must exist first.
// The order of the members in the class decides that, not the order of this list: m_views has to
// stay declared last.
CUIServiceBase::CUIServiceBase(const UIServiceEnvironment& environment)
    : m_environment(environment),
      m_descriptions(std::make_unique<CParameterDescriptionBuilder>(environment.parameters.GetSelectedMemory())),
      m_instanceDescriptions(
          std::make_unique<CParameterDescriptionBuilder>(&environment.parameters.GetMemory(kOfflineMemory))),
      m_views(std::make_unique<CViewBuilder>(*m_descriptions, environment.parameters.GetSelectedMemory(),
                                             environment.operations, *m_instanceDescriptions))
{
    for (IParameterDescriptionBuilder* builder : {m_descriptions.get(), m_instanceDescriptions.get()}) {
        builder->SetEntryRule(EntryRule());
    }
}

IParameterDescriptionBuilder::EntryRule CUIServiceBase::EntryRule() const
{
    // The rule captures this service, so a builder must not ask it after the service is gone. The
    // set is taken from the parameter at each call, so one rule fits whatever set the builder is
    // pointed at.
    return [this](const CPrimitiveParameter& parameter) {
        return TakesEntry(parameter.GetMemory().GetMemoryId(), parameter);
    };
}

// Defined here because the header only declares CViewBuilder, and unique_ptr needs the complete
// type to delete it.
CUIServiceBase::~CUIServiceBase() = default;

void CUIServiceBase::DestroyBuilders()
{
    // The views go first, since they were given references to the other two.
    m_views.reset();
    m_descriptions.reset();
    m_instanceDescriptions.reset();
}

void CUIServiceBase::LogError(const std::wstring& text, const std::wstring& details) const
{
    m_environment.commonServices.GetLogger().Log(ModelLogLevel::Error, text, details);
}

CViewBuilder* CUIServiceBase::ViewBuilderFor(MemoryKey viewType) const
{
    if (m_views) {
        // The builder still points at the set of the previous call, so this must come before every
        // use. A view type without a set throws here; with the builder gone, the view type is not
        // looked at.
        m_views->SetVirtualMemory(&m_environment.parameters.GetMemory(viewType));
    } else {
        LogError(L"Error in CUIServiceBase::GetViewData - there is no view builder available");
    }
    return m_views.get();
}

IParameterDescriptionBuilder* CUIServiceBase::DescriptionBuilderFor(MemoryKey viewType) const
{
    if (m_descriptions) {
        m_descriptions->SetVirtualMemory(&m_environment.parameters.GetMemory(viewType));
    } else {
        LogError(std::wstring(kDescriptionFailure) + L"there is no parameter description builder available");
    }
    return m_descriptions.get();
}

std::wstring CUIServiceBase::GetViewData(MemoryKey viewType, std::wstring_view listOfControls)
{
    CViewBuilder* const builder = ViewBuilderFor(viewType);
    return builder ? builder->GetViewDataEx(listOfControls) : kEmptyViewData;
}

std::wstring CUIServiceBase::GetViewData(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                                         std::int32_t viewId)
{
    CViewBuilder* const builder = ViewBuilderFor(viewType);
    if (!builder) {
        return kEmptyViewData;
    }
    // GetViewLayout is virtual: the derived service supplies the controls, and the builder fills
    // in their data.
    return builder->GetViewData(GetViewLayout(user, progId, viewType, static_cast<std::uint32_t>(viewId)), viewId);
}

std::wstring CUIServiceBase::GetParameterDescription(MemoryKey viewType, ParameterId id)
{
    IParameterDescriptionBuilder* const builder = DescriptionBuilderFor(viewType);
    return builder ? builder->GetParameterDescription(id, true) : kEmptyControlData;
}

std::wstring CUIServiceBase::GetParameterDescription(MemoryKey viewType, ParameterId id, ParameterType* type)
{
    if (!type) {
        LogError(std::wstring(kDescriptionFailure) + L"the pointer for ParameterType is NULL");
        return kEmptyControlData;
    }
    IParameterDescriptionBuilder* const builder = DescriptionBuilderFor(viewType);
    // The cast of a null builder gives null as well, so both a missing and an ordinary builder
    // fall through to the empty document.
    if (auto* const custom = dynamic_cast<ICustomParameterDescriptionBuilder*>(builder)) {
        return custom->GetParameterDescription(id, *type);
    }
    // A missing builder was already logged by DescriptionBuilderFor, so only the ordinary one is
    // logged here.
    if (builder) {
        LogError(std::wstring(kDescriptionFailure) + L"there is no custom parameter description builder available");
    }
    *type = ParameterType::Structured;
    return kEmptyControlData;
}

std::wstring CUIServiceBase::SetEngineeringValue(MemoryKey viewType, ParameterId id, const std::wstring& value)
{
    // The entry is handed over as a function so that each road can choose the parameter object and
    // do its own work around the call. It refers to the arguments of this call and must not be
    // kept beyond it.
    const Entry enter = [&](CPrimitiveParameter* parameter) {
        return EnterEngineeringValue(viewType, id, parameter, value);
    };
    if (viewType == kOfflineMemory) {
        return m_environment.offlineSet.Edit(id, enter);
    }
    if (viewType == kOnlineMemory) {
        return m_environment.onlineSet.Enter(id, enter);
    }
    // Another set, such as the DP user parameters, keeps one image and nothing beside it: an accepted value is simply
    // its value, and a refused one is taken back in the same hold of the sets' lock.
    const CAutoLock lock(m_environment.parameters.GetLock());
    CPrimitiveParameter* parameter = nullptr;
    try {
        // Only an id that names a parameter with a value is asked for in its changeable form. In
        // all other cases the parameter stays null, and the entry finds the message that fits.
        if (FindPrimitive(viewType, id)) {
            parameter = &m_environment.parameters.GetSetWithoutOwner(viewType).GetParameterToChange(id);
        }
    } catch (...) {
        // No such set: the entry answers that.
    }
    return parameter ? parameter->EnterTakingBackRefusal(enter) : enter(nullptr);
}

std::wstring CUIServiceBase::EnterEngineeringValue(MemoryKey viewType, ParameterId id, CPrimitiveParameter* parameter,
                                                   const std::wstring& value)
{
    const auto refuse = [this](const wchar_t* key) {
        const std::wstring message = GetLanguageText(key);
        LogError(L"Error in CUIServiceBase::SetEngineeringValue", message);
        return message;
    };

    // On the road without an owner the caller already holds this lock, so it must be one that the
    // same thread can take again.
    const CAutoLock lock(m_environment.parameters.GetLock());
    try {
        // Tested before the null parameter, which alone could not tell an unknown id from a
        // structure.
        if (!m_environment.parameters.GetMemory(viewType).GetParameter(id)) {
            const std::wstring message = GetLanguageText(L"UISERVICE_NONEXISTENT_PARAM");
            LogError(message, text::Format(L"ParameterID: %d", id));
            return message;
        }
        // A parameter without a value, as a structure, takes no entry.
        if (!parameter) {
            return GetLanguageText(L"UISERVICE_UNKNOWN_FAIL");
        }
        if (!TakesEntry(viewType, *parameter)) {
            return refuse(L"UISERVICE_READ_ONLY_PARAM");
        }
        std::wstring message;
        // An empty result means success to the caller, so a refusal without a message of its own
        // gets the general text.
        if (parameter->SetFromEngineeringValue(value, message)) {
            return {};
        }
        return message.empty() ? GetLanguageText(L"UISERVICE_UNKNOWN_FAIL") : message;
    } catch (const std::invalid_argument&) {
        return refuse(L"UISERVICE_NONEXISTENT_VIEW");
    } catch (...) {
        return refuse(L"UISERVICE_UNKNOWN_ERROR");
    }
}

// For example, a value that can only be read takes an entry in the offline set, takes one in the
// online set only if some write sends it, and takes none in any other set.
bool CUIServiceBase::TakesEntry(MemoryKey viewType, const CPrimitiveParameter& parameter) const
{
    if (viewType == kOfflineMemory) {
        // The user's configuration, whatever the device lets be written.
        return true;
    }
    if (viewType == kOnlineMemory) {
        // The device alone tells what no write sends: an entry would never reach the device, and yet would stand in
        // its place for the windows and for what judges the device by them. A value that can only be read but travels
        // with a written one, as the stroke test's command does, is an entry like any other.
        return m_environment.onlineSet.IsSentByAWrite(parameter.GetId());
    }
    // A set without an owner, such as the DP user parameters, which the bus master's configuration alone sets: an
    // entry of what can only be read would reach that configuration unasked.
    return parameter.IsWritable();
}

void CUIServiceBase::ExecutePreEditActions(MemoryKey viewType, std::wstring_view layout, std::int32_t viewId)
{
    // What fails for a single control is swallowed inside the loop, so the log here is for a
    // failure to select the controls.
    CatchAndLog(kPreEditFailure, [&] {
        for (const xml::Node& control : SelectControlsOfView(layout, viewId)) {
            ExecutePreEditActionOfParameter(viewType, control.Attribute(L"tag"));
        }
    });
}

void CUIServiceBase::ExecutePreEditActions(MemoryKey viewType, std::wstring_view listOfControls)
{
    CatchAndLog(kPreEditFailure, [&] {
        for (const xml::Node& control : SelectListedControls(listOfControls)) {
            ExecutePreEditActionOfParameter(viewType, control.Attribute(L"tag"));
        }
    });
}

void CUIServiceBase::ExecutePreEditActionOfParameter(MemoryKey viewType, std::wstring_view tag) const noexcept
{
    try {
        // The tag is text, so "123" asks for the parameter 123. A structure or an unknown id gives
        // null and is passed over.
        if (const CPrimitiveParameter* const parameter = FindPrimitive(viewType, CConversions::to_ulong(tag))) {
            parameter->ExecutePreEditAction();
        }
    } catch (...) {
        // A tag may as well name a method, or nothing.
    }
}

// Unlike the actions before an edit, nothing is caught here: a view type without a set throws to
// the caller.
void CUIServiceBase::ExecutePostEditAction(MemoryKey viewType, ParameterId id)
{
    if (const CPrimitiveParameter* const parameter = FindPrimitive(viewType, id)) {
        parameter->ExecutePostEditAction();
    }
}

const CPrimitiveParameter* CUIServiceBase::FindPrimitive(MemoryKey viewType, ParameterId id) const
{
    // The cast of a null pointer is null, so an unknown id and a parameter of another class give
    // the same answer.
    return dynamic_cast<const CPrimitiveParameter*>(m_environment.parameters.GetMemory(viewType).GetParameter(id));
}

void CUIServiceBase::SetCustomParameterDescriptionBuilder(std::unique_ptr<IParameterDescriptionBuilder> builder)
{
    // After DestroyBuilders there are no views, and a new builder is dropped, so the descriptions
    // stay empty.
    if (builder && m_views) {
        builder->SetEntryRule(EntryRule());
        // The views must turn to the new builder before the next line destroys the old one, to
        // which they still refer.
        m_views->SetParameterDescriptionBuilder(*builder);
        m_descriptions = std::move(builder);
    }
}

void CUIServiceBase::SetDescriptionBuilderOption(std::chrono::seconds maxValueAge)
{
    if (m_descriptions) {
        // The age goes to the present builder only; one that is set later has to be given it
        // again.
        m_descriptions->SetMaxValueAge(maxValueAge);
    }
}
