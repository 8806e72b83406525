#pragma once

#include "ui/shell/model/ProductEditModel.h"
#include "ui/toolkit/parser/FdtControlFactory.h"

/// The application behind the offline user interface. It works on the stored configuration, and never addresses the
/// device.
class CEditModel final : public CProductEditModel, public ICustomControlFactory {
public:
    explicit CEditModel(ViewTable views) : CProductEditModel(std::move(views)) {}

    void Start() override;
    bool UpdateUI(NotificationKind kind, const std::wstring& value) override;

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
    /// The pages are built anew, read-only or not, as the DTM now lets the user change the set.
    void RebuildPages();
    /// Shows the view anew, with every other page to be built again when it is shown.
    void ShowPagesOf(int viewId);
    void ApplyDeviceIdentification();
    void BuildNavigationTree();
    /// Gives the DTM the chance to describe the view itself.
    void ReloadCurrentViewLayout();

    /// What the DTM makes of the function for which the frame has opened the control.
    ViewType m_viewType = ViewType::Default;
    /// Whether the DTM let the user change the set when the pages were built, and so whether they offer entries.
    bool m_pagesEditLock = false;
};
