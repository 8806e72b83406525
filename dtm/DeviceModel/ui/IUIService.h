#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <chrono>
#include <memory>
#include <string>

class CBrandingManager;
class IParameterDescriptionBuilder;
class IUserInfo;

/// Tells a user interface which class of descriptor suits a parameter.
enum class ParameterType : std::int32_t {
    Numeric,
    String,
    Enumeration,
    BitEnumeration,
    Other,
    Structured,
    DateOrTime,
    ValueArray,
};

/// The device model's answers to the user interfaces, given on the frame's thread. The view type is the key of the
/// parameter set to work on; one that no set has throws, except where noted.
class IUIService {
public:
    virtual ~IUIService() = default;

    // UILayoutDescription documents: the navigation tree of a user interface, and the controls of one of its views.
    virtual std::wstring GetLayoutDescription(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType) = 0;
    virtual std::wstring GetViewLayout(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                                       std::uint32_t viewId) = 0;

    // ViewData documents: for the controls of a ListOfControls document, and for those of a view.
    virtual std::wstring GetViewData(MemoryKey viewType, std::wstring_view listOfControls) = 0;
    virtual std::wstring GetViewData(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                                     std::int32_t viewId) = 0;

    // ControlData documents.
    virtual std::wstring GetParameterDescription(MemoryKey viewType, ParameterId id, ParameterType* type) = 0;
    virtual std::wstring GetParameterDescription(MemoryKey viewType, ParameterId id) = 0;

    /// The empty text, or for the user the reason why the value was refused. Never throws.
    virtual std::wstring SetEngineeringValue(MemoryKey viewType, ParameterId id, const std::wstring& value) = 0;

    /// These two skip a control that fails, and never throw.
    virtual void ExecutePreEditActions(MemoryKey viewType, std::wstring_view layout, std::int32_t viewId) = 0;
    virtual void ExecutePreEditActions(MemoryKey viewType, std::wstring_view listOfControls) = 0;
    virtual void ExecutePostEditAction(MemoryKey viewType, ParameterId id) = 0;

    /// Null keeps the present builder.
    virtual void SetCustomParameterDescriptionBuilder(std::unique_ptr<IParameterDescriptionBuilder> builder) = 0;
    /// The age beyond which an online value is described as not available.
    virtual void SetDescriptionBuilderOption(std::chrono::seconds maxValueAge) = 0;
    /// Not owned.
    virtual void SetBrandingManager(const CBrandingManager* branding) = 0;
};
