#pragma once

#include "gui-online/model/ConsistencyUploaderProxy.h"
#include "ui/shell/model/ProductEditModel.h"

/// The application behind the online user interface. It learns from the device what kind of actuator that is, and
/// offers the views that go with it.
class CEditModel final : public CProductEditModel {
public:
    explicit CEditModel(ViewTable views) : CProductEditModel(std::move(views)) {}

    void Start() override;
    bool UpdateUI(NotificationKind kind, const std::wstring& value) override;
    /// Loads the device's items again, unless a method is running.
    void Refresh();

private:
    bool OnAction(CActionEvent& event) override;
    void AbortViewReads() override;
    void EndEditSession() override;
    void ShowHelpPage(int viewId) override;

    void LoadDeviceItems();
    void OnValueRead(Param::Id id);
    void IdentifyDevice();
    void ShowIdentification();
    void TakeDown();
    /// Takes the tree and every view down.
    void EmptyTree();
    void Restart();

    CConsistencyUploaderProxy m_consistencyUploader{*this};
    /// The type of actuator whose views the tree offers; none until it is built.
    std::optional<std::uint8_t> m_treeType;
    bool m_treeShown = false;
};
