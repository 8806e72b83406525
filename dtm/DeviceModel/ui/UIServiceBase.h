#pragma once

#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/ui/IUIService.h"

class COfflineSetOwner;
class COnlineSetOwner;
class CParameters;
class CPrimitiveParameter;
class CViewBuilder;
class ICommonServices;
class IOperations;

/// What a UI service works with. It owns none of it.
struct UIServiceEnvironment {
    CParameters& parameters;
    ICommonServices& commonServices;
    /// Null for a device model without methods.
    IOperations* operations;
    /// Every edit of the two sets goes through their owners.
    COfflineSetOwner& offlineSet;
    COnlineSetOwner& onlineSet;
};

/// All of a UI service but the layouts.
class CUIServiceBase : public IUIService {
public:
    ~CUIServiceBase() override;

    std::wstring GetViewData(MemoryKey viewType, std::wstring_view listOfControls) override;
    std::wstring GetViewData(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType,
                             std::int32_t viewId) override;
    std::wstring GetParameterDescription(MemoryKey viewType, ParameterId id, ParameterType* type) override;
    std::wstring GetParameterDescription(MemoryKey viewType, ParameterId id) override;
    std::wstring SetEngineeringValue(MemoryKey viewType, ParameterId id, const std::wstring& value) override;
    void ExecutePreEditActions(MemoryKey viewType, std::wstring_view layout, std::int32_t viewId) override;
    void ExecutePreEditActions(MemoryKey viewType, std::wstring_view listOfControls) override;
    void ExecutePostEditAction(MemoryKey viewType, ParameterId id) override;
    void SetCustomParameterDescriptionBuilder(std::unique_ptr<IParameterDescriptionBuilder> builder) override;
    void SetDescriptionBuilderOption(std::chrono::seconds maxValueAge) override;
    void SetBrandingManager(const CBrandingManager* branding) override { m_branding = branding; }

protected:
    explicit CUIServiceBase(const UIServiceEnvironment& environment);

    /// From then on every description is an empty document.
    void DestroyBuilders();
    const CBrandingManager* GetBrandingManager() const { return m_branding; }
    /// Null for an unknown id, and for a parameter without a value.
    const CPrimitiveParameter* FindPrimitive(MemoryKey viewType, ParameterId id) const;
    void LogError(const std::wstring& text, const std::wstring& details = {}) const;

    const UIServiceEnvironment m_environment;

private:
    std::wstring EnterEngineeringValue(MemoryKey viewType, ParameterId id, CPrimitiveParameter* parameter,
                                       const std::wstring& value);
    /// Whether an entry of the parameter can reach anything but the windows: what no road writes takes none. The one
    /// rule: the entry asks it, and the descriptions, so that they never offer what it refuses.
    bool TakesEntry(MemoryKey viewType, const CPrimitiveParameter& parameter) const;
    IParameterDescriptionBuilder::EntryRule EntryRule() const;
    /// These two are set to the view type's parameter set. They are null, which is logged, when they are gone.
    CViewBuilder* ViewBuilderFor(MemoryKey viewType) const;
    IParameterDescriptionBuilder* DescriptionBuilderFor(MemoryKey viewType) const;

    void ExecutePreEditActionOfParameter(MemoryKey viewType, std::wstring_view tag) const noexcept;

    std::unique_ptr<IParameterDescriptionBuilder> m_descriptions;
    std::unique_ptr<IParameterDescriptionBuilder> m_instanceDescriptions;
    std::unique_ptr<CViewBuilder> m_views;
    const CBrandingManager* m_branding = nullptr;
};
