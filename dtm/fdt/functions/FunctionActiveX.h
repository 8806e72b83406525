#pragma once

#include "dtm/fdt/functions/FunctionBase.h"

class IUIManager;

/// A function whose user interface is an ActiveX control. It is unavailable while that is open.
class CFunctionActiveX : public CFunctionBase, public IFunctionActiveXInfo, public IFunctionCommand {
public:
    CFunctionActiveX(long id, std::wstring_view progId, IUIManager& uiManager);

    bool IsAvailable(OperationPhase phase) const override;
    std::wstring GetProgId() const override { return m_progId; }
    /// Asks the frame to open the control.
    void Execute(std::wstring_view invokeId, IDTMNotification* notification) override;

private:
    std::wstring m_progId;
    IUIManager& m_uiManager;
};
