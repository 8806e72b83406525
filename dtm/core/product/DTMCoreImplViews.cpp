// What the user interfaces build their views from, and their dialogs. Nothing here touches the device.
#include "dtm/core/product/DTMCoreImpl.h"

#include "dtm/DeviceModel/ui/IUIService.h"
#include "dtm/DeviceModel/ui/ObserveService.h"
#include "dtm/product/ProfibusDeviceModel.h"
#include "dtm/core/product/Product.h"
#include "dtm/fdt/dialog/UserDialog.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

namespace {

/// The key of the parameter set whose layout serves for the view type.
MemoryKey MapViewType(long viewType)
{
    switch (static_cast<ViewType>(viewType)) {
    case ViewType::Default:
    case ViewType::OnlineVariant4:
    case ViewType::OnlineVariant12:
        return kOnlineMemory;
    case ViewType::UnassignedVariant5:
        return static_cast<MemoryKey>(ViewType::Unassigned);
    default:
        return static_cast<MemoryKey>(viewType);
    }
}

} // namespace

IUIService& CDTMCoreImpl::UIService() const
{
    return *Model().GetUIService();
}

HRESULT CDTMCoreImpl::_GetLayoutDescription(BSTR progId, long viewType, BSTR* description)
{
    return AnswerText(Here(), description, [&] {
        return UIService().GetLayoutDescription(GetUserInfo(), com::Text(progId), MapViewType(viewType));
    });
}

HRESULT CDTMCoreImpl::_GetViewLayout(BSTR progId, long viewType, long viewId, BSTR* viewLayout)
{
    return AnswerText(Here(), viewLayout, [&] {
        return UIService().GetViewLayout(GetUserInfo(), com::Text(progId), MapViewType(viewType), viewId);
    });
}

HRESULT CDTMCoreImpl::_GetViewData(BSTR progId, long viewType, long viewId, BSTR* viewData)
{
    return AnswerText(Here(), viewData, [&] {
        return UIService().GetViewData(GetUserInfo(), com::Text(progId), MapViewType(viewType), viewId);
    });
}

HRESULT CDTMCoreImpl::_GetViewDataEx(long viewType, BSTR viewDescription, BSTR* viewData)
{
    return AnswerText(Here(), viewData, [&] {
        return UIService().GetViewData(static_cast<MemoryKey>(viewType), com::Text(viewDescription));
    });
}

HRESULT CDTMCoreImpl::_GetParameterDescription(long viewType, ULONG parameterId, long* parameterType, BSTR* description)
{
    return com::Guard([&] {
        long& typeCode = com::Out(parameterType);
        return AnswerText(Here(), description, [&] {
            ParameterType type = ParameterType::Other;
            std::wstring text =
                UIService().GetParameterDescription(static_cast<MemoryKey>(viewType), parameterId, &type);
            typeCode = ToWire(type);
            return text;
        });
    });
}

HRESULT CDTMCoreImpl::_SetEngineeringValue(long viewType, ULONG parameterId, BSTR value, BSTR* message)
{
    const CLocation location = Here();
    return AnswerText(location, message, [&] {
        // An online entry waits for a write, which asks for the right again; an entry of a stored set is stored.
        const ChangeNeeds needs =
            IsOnlineView(static_cast<ViewType>(viewType)) ? ChangeNeeds::Right : ChangeNeeds::RightAndLock;
        if (const std::optional<ErrorCode> refusal = RefusalOfChange(needs)) {
            return CBaseException(location, *refusal).GetMessageText();
        }
        return UIService().SetEngineeringValue(static_cast<MemoryKey>(viewType), parameterId, com::Text(value));
    });
}

HRESULT CDTMCoreImpl::_SetupMode(BSTR functionCall, long* viewType)
{
    if (!viewType) {
        return E_POINTER;
    }
    return RunSatellite(Here(), [&] {
        const long functionId = CConversions::to_long(
            CXMLUtilities::GetNodeValue(LoadXml(com::View(functionCall)), L"//@func:functionId", kMustExist));
        // For any other function the caller's own value stands.
        if (functionId == Product::kOnlineFunction) {
            *viewType = ToWire(ViewType::Online);
        } else if (functionId == Product::kOfflineFunction) {
            *viewType = ToWire(ViewType::Offline);
        }
    });
}

HRESULT CDTMCoreImpl::_GetObserveUIParams(BSTR* parameters)
{
    return AnswerText(Here(), parameters, [&] { return Model().GetObserveService()->GetObserveUIParams(); });
}

HRESULT CDTMCoreImpl::_ShowDialog(int messageType, BSTR title, BSTR message)
{
    return RunSatellite(Here(), [&] {
        CUserDialog(GetContainerServices())
            .ShowDialog(static_cast<MessageType>(messageType), com::View(title), com::View(message));
    });
}

HRESULT CDTMCoreImpl::_ShowDialogEx(int messageType, BSTR title, BSTR message, int messageButtons, int messageDefault,
                                    int* result)
{
    return com::Guard([&] {
        int& button = com::Out(result);
        return RunSatellite(Here(), [&] {
            button = ToWire(CUserDialog(GetContainerServices())
                                .ShowDialog(static_cast<MessageType>(messageType), com::View(title), com::View(message),
                                            static_cast<MessageButtons>(messageButtons),
                                            static_cast<MessageButton>(messageDefault)));
        });
    });
}
