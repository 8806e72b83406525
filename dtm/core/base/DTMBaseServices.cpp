// The bodies of IDTMBaseServices: what a user interface asks of its DTM. They answer in every state.
#include "dtm/core/base/DTMBase.h"

#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

namespace {

constexpr std::wstring_view kEmptyDTMInfo = L"<DTMInfo/>";

/// What a control hears when a control of its ProgID or of its invoke id is open already. A refused lock of the data
/// set answers S_OK, and its window works all the same; this window would not, so its control must refuse its Init.
constexpr HRESULT kControlOpenAlready = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

std::wstring WhyRefused(std::wstring_view progId, std::wstring_view invokeId, const _RegisteredUserControl& open)
{
    return L"The control \"" + std::wstring(invokeId) + L"\" of " + std::wstring(progId) +
           L" is refused: the control \"" + open.invokeId + L"\" of " + open.progId + L" is open already, and " +
           (open.progId == progId ? L"the news of a ProgID goes to its first control alone"
                                  : L"the release of one would take the other's registration");
}

} // namespace

HRESULT CDTMBase::_CloseRequest(BSTR invokeId)
{
    Run(Here(), {}, [&] { Services().GetUIManager().RequestClose(com::View(invokeId)); });
    return S_OK;
}

HRESULT CDTMBase::TranslateText(BSTR key, BSTR* text)
{
    return com::Guard([&] {
        BSTR& answer = com::Out(text);
        answer = com::Bstr(GetLanguageText(com::View(key))).Detach();
    });
}

HRESULT CDTMBase::_LockDataSet(VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), {}, result, [&] { return Services().GetPersistenceManager().LendLock(); });
}

HRESULT CDTMBase::_UnlockDataSet(VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), {}, result, [&] {
        Services().GetPersistenceManager().EndLoan();
        return true;
    });
}

HRESULT CDTMBase::_GetVersionInfo(BSTR* versionInfo)
{
    return RunTextMethod(Here(), {}, versionInfo, [&](std::wstring& answer) { answer = Callback_GetVersionInfo(); });
}

HRESULT CDTMBase::_GetDTMInfo(BSTR* dtmInfo)
{
    const CLocation location = Here();
    return com::Guard([&] {
        Trace(location);
        BSTR& answer = com::Out(dtmInfo);
        std::wstring document(kEmptyDTMInfo);
        const HRESULT outcome = RunConverting(location, [&] { document = BuildDTMInfo(); });
        answer = com::Bstr(document).Detach();
        return outcome;
    });
}

std::wstring CDTMBase::BuildDTMInfo()
{
    const IDTMStatus& status = Services();
    const DataSetStatus dataSet = status.GetDataSetStatus();
    const xml::Document document = LoadXml(kEmptyDTMInfo);
    document.Root().SetAttributes({
        {L"state", GetDTMStateName(status.GetState())},
        {L"dataSetState", DataSetStateToString(dataSet.state)},
        {L"tag", Callback_GetTag()},
        {L"deviceDescription", GetDeviceDescription()},
        {L"name", GetDeviceType().GetVerInfo_Name()},
        {L"userLevel", UserLevelToString(GetUserInfo().GetUserLevel())},
        {L"isPrivateDialogEnabled", status.IsPrivateDialogEnabled()},
        {L"modifiedInDevice", dataSet.modifiedInDevice},
    });
    return document.Xml();
}

HRESULT CDTMBase::_GetItem(BSTR name, VARIANT* value)
{
    if (!value) {
        return E_POINTER;
    }
    return RunConverting(Here(), [&] { *value = Callback_GetItem(com::View(name)).Detach(); });
}

HRESULT CDTMBase::_SetItem(BSTR name, const VARIANT& value, VARIANT_BOOL* result)
{
    return com::Guard([&] {
        VARIANT_BOOL& answer = com::Out(result);
        return RunConverting(
            Here(), [&] { answer = com::ToVariantBool(Callback_SetItem(com::View(name), com::Variant(value))); });
    });
}

HRESULT CDTMBase::_RegisterActiveXControl(BSTR progId, BSTR invokeId, IUnknown* control, VARIANT_BOOL lock,
                                          VARIANT_BOOL* result)
{
    const CLocation location = Here();
    bool refused = false;
    const HRESULT outcome = RunFdtMethod(location, {}, result, [&] {
        const auto open = Services().GetUIManager().RegisterControl(com::View(progId), com::View(invokeId), control);
        refused = open.has_value();
        if (refused) {
            LogAs(Callback_GetTag(), LogLevel::Warning, location,
                  WhyRefused(com::View(progId), com::View(invokeId), *open));
            return false;
        }
        return lock != VARIANT_TRUE || GetPersistenceManager().LendLock(com::View(invokeId));
    });
    return refused ? kControlOpenAlready : outcome;
}

HRESULT CDTMBase::_UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlock, VARIANT_BOOL* result)
{
    return RunFdtMethod(Here(), {}, result, [&] {
        // Only the lock lent to the control itself goes back: another's, or one that the DTM has taken back since the
        // control registered, is not the control's to give.
        const std::optional<std::wstring> registered = Services().GetUIManager().UnregisterControl(com::View(invokeId));
        if (registered && unlock == VARIANT_TRUE) {
            GetPersistenceManager().EndLoan(*registered);
        }
        return true;
    });
}
