#pragma once

#include "interfaces/Protocol.h"

#include <string>

#include <unknwn.h>

class CUIEventBase;
class ITextResource;
class IUIController;

/// Hears the DTM's notifications, as the UI controller passes them on.
class IInternalUpdateUI {
public:
    virtual ~IInternalUpdateUI() = default;

    virtual bool UpdateUI(NotificationKind kind, const std::wstring& value) = 0;
};

/// What an edit model is started with. The pointers are borrowed.
struct EditModelContext {
    IUIController* controller = nullptr;
    ITextResource* texts = nullptr;
    IUnknown* dtm = nullptr;
    std::wstring invokeId;
    std::wstring progId;
};

/// The application behind a user interface: every event ends here.
class IUIEditModel : public IInternalUpdateUI {
public:
    virtual void Initialize(const EditModelContext& context) = 0;
    virtual void SetFunctionCall(const std::wstring& functionCall) = 0;
    /// The shell keeps the user level here.
    virtual void SetExtraText(const std::wstring& extraText) = 0;
    virtual void Start() = 0;
    virtual bool CanRelease() = 0;
    virtual void Terminate() = 0;

    virtual bool HandleEvent(CUIEventBase& event) = 0;
    virtual void ShowHelp(int viewId, int helpContextId) = 0;
    virtual bool IsEditAllowed() const = 0;
    /// Shows the worst state of all views in the status area.
    virtual void UpdateSummaryState(int changedViewId) = 0;
};
