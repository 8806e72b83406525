#pragma once

#include "ui/views/common/page/PageView.h"

/// The device's logo.
class CRootPage_MD final : public CPageView {
public:
    explicit CRootPage_MD(CGlobalSupport& support) : CPageView(support, {}) {}

private:
    void Build() override;
};

/// Leads to the views of the stored configuration.
class CMainConfigView final : public CPageView {
public:
    explicit CMainConfigView(CGlobalSupport& support) : CPageView(support, {L"NavNode_Configuration"}) {}

private:
    void Build() override;
};

/// Leads to the viewers of recordings.
class CMainDiagnosticsView final : public CPageView {
public:
    explicit CMainDiagnosticsView(CGlobalSupport& support) : CPageView(support, {L"NavNode_Diagnostics"}) {}

private:
    void Build() override;
};
