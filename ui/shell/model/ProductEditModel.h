#pragma once

#include "ui/shell/model/ViewTable.h"
#include "ui/shell/support/GlobalSupport.h"
#include "ui/toolkit/model/EditModelBase.h"
#include "ui/toolkit/model/MethodProxy.h"

#include <optional>

class INavigationArea;

/// What the edit models of the online and the offline user interface do alike: the support object, the toolbar,
/// making views from a table, closing and help.
class CProductEditModel : public CEditModelBase2 {
public:
    bool UpdateUI(NotificationKind kind, const std::wstring& value) override;
    bool HandleEvent(CUIEventBase& event) override;
    void ShowHelp(int viewId, int helpContextId) override;
    void Terminate() override;

protected:
    /// The width of the navigation pane, where no proportion is set.
    static constexpr int kNavigationWidth = 140;

    explicit CProductEditModel(ViewTable views) : m_views(std::move(views)) {}

    /// On whose behalf the model gives its own session commands.
    virtual ViewType SessionViewType() { return Support().GetViewType(); }
    /// Drops the reads that the views have queued.
    virtual void AbortViewReads() = 0;
    virtual void EndEditSession() = 0;
    /// Asks the DTM for the help page of a view.
    virtual void ShowHelpPage(int viewId) = 0;

    /// Takes the two actions of the toolbar; an override passes on what it does not know.
    bool OnAction(CActionEvent& event) override;
    bool OnViewRequest(CViewRequestEvent& event) override;

    /// Empty where the DTM does not offer it; then there is no support object either, and there are no views.
    com::Ptr<IParameterAccess> QueryParameterAccess() const;
    /// Sets up the method proxy and the toolbar, and with a parameter access the support object and the language.
    void StartProduct(ViewType viewType, std::wstring_view userFolderName);
    bool HasSupport() const { return m_support.has_value(); }
    /// Throws when there is none.
    CGlobalSupport& Support();
    CMethodProxy& MethodProxy() { return m_methodProxy; }

    void ManageEditSession(SessionCommand command) { Support().ManageEditSession(SessionViewType(), command); }
    /// Throws while the control has no window.
    INavigationArea& Tree() const;
    /// Gives the areas the pictures that the DTM names.
    void ShowPictures();
    void ShowHelpContext(int contextId);
    /// Discards what has not been applied, and asks the frame to close this user interface.
    void DiscardAndClose();

private:
    void AddToolbarButtons();

    ViewTable m_views;
    std::optional<CGlobalSupport> m_support;
    CMethodProxy m_methodProxy;
};
