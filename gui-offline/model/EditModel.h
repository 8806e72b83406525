#pragma once

#include "ui/shell/model/ProductEditModel.h"
#include "ui/toolkit/parser/FdtControlFactory.h"

/// The application behind the offline user interface. It works on the stored configuration, and never addresses the
/// device.
class CEditModel final : public CProductEditModel, public ICustomControlFactory {
public:
    explicit CEditModel(ViewTable views) : CProductEditModel(std::move(views)) {}

    void Start() override;

    /// The offline layouts hold only elements that the toolkit knows, so there is no control of our own to make.
    std::unique_ptr<IFdtControl> CreateControl(const xml::Node&, IApplicationView&, IUIController*) override
    {
        return nullptr;
    }

private:
    bool OnAction(CActionEvent& event) override;
    ViewType SessionViewType() override { return m_viewType; }
    void AbortViewReads() override { ManageEditSession(SessionCommand::AbortReads); }
    void EndEditSession() override { ManageEditSession(SessionCommand::End); }
    void ShowHelpPage(int viewId) override;

    void RefreshUserInterface();
    void ApplyDeviceIdentification();
    void BuildNavigationTree();
    /// Gives the DTM the chance to describe the view itself.
    void ReloadCurrentViewLayout();

    /// What the DTM makes of the function for which the frame has opened the control.
    ViewType m_viewType = ViewType::Default;
};
