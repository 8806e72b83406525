#pragma once

#include "rig/engineer/FunctionWindow.h"
#include "rig/workbench/Plant.h"

namespace rig {

/// The frame's window: one function of the device at a time, under a menu for the project and the transfers.
class Workbench final : private win::Window {
public:
    /// `viewId` is the view to select as soon as the tree has it, or 0.
    Workbench(Plant& plant, int functionId, int viewId);
    ~Workbench() override;

    /// Returns when the user has closed the window.
    void Run();

private:
    LRESULT OnMessage(const win::Message& message) override;
    bool OnCommand(int id, UINT code, HWND sender) override;
    void OnSize() override;
    void OnTimer(UINT_PTR id) override;

    void Execute(int command);
    void OpenFunction(int functionId);
    void SaveProject();
    void LoadProject();
    void Transfer(bool accepted);
    void ReportEvents();
    void ShowStatus(const std::wstring& status) const;
    std::wstring ShowMessage(const UserMessage& message) const;

    Plant& m_plant;
    std::optional<FunctionWindow> m_function;
    int m_functionId;
    int m_wantedViewId;
};

} // namespace rig
