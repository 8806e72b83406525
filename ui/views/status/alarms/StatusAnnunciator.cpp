#include "ui/views/status/alarms/StatusAnnunciator.h"

#include "ui/views/status/indicators/Legend.h"
#include "ui/widgets/Panel.h"

namespace {

enum Control {
    kBack = 202,
    kDashboard = 203,
    kStatusPanel = 210,
    kUserIoPanel = 211,
    kNetworkPanel = 212,
    kLegendPanel = 262
};

constexpr BitColours kColours{.set = Theme::kHealthy, .clear = Theme::kInactive};

constexpr IndicatorRow kStatus[] = {
    {0, 214, 213, L"IDC_STATUSANNUNV_LBL_OPENED"},         {1, 215, 247, L"IDC_STATUSANNUNV_LBL_CLOSED"},
    {2, 216, 248, L"IDC_STATUSANNUNV_LBL_OPENING"},        {3, 217, 249, L"IDC_STATUSANNUNV_LBL_CLOSING"},
    {4, 218, 250, L"IDC_STATUSANNUNV_LBL_STPINMIDTRVL"},   {5, 219, 251, L"IDC_STATUSANNUNV_LBL_KNOBINREM"},
    {6, 220, 252, L"IDC_STATUSANNUNV_LBL_KNOBINLCL"},      {7, 221, 253, L"IDC_STATUSANNUNV_LBL_KNOBINSTOP"},
    {8, 222, 970, L"IDC_STATUSANNUNV_LBL_LCLESDACTV"},     {9, 223, 971, L"IDC_STATUSANNUNV_LBL_NWESDACTV"},
    {10, 224, 972, L"IDC_STATUSANNUNV_LBL_OPENINHACTV"},   {11, 225, 973, L"IDC_STATUSANNUNV_LBL_CLOSEINHACTV"},
    {12, 226, 974, L"IDC_STATUSANNUNV_LBL_CSEINLCLSTOP"},  {13, 227, 975, L"IDC_STATUSANNUNV_LBL_OPENCONTCTOR"},
    {14, 228, 976, L"IDC_STATUSANNUNV_LBL_CLOSECONTCTOR"}, {15, 229, 977, L"IDC_STATUSANNUNV_LBL_PSTACTV"},
};

constexpr IndicatorRow kUserIo[] = {
    {0, 230, 254, L"IDC_STATUSANNUNV_LBL_S1R1", Fitted::Always, L"IDC_STATUSANNUNV_LBL_S1"},
    {1, 231, 255, L"IDC_STATUSANNUNV_LBL_S2R2", Fitted::Always, L"IDC_STATUSANNUNV_LBL_S2"},
    {2, 232, 256, L"IDC_STATUSANNUNV_LBL_R3", Fitted::kFourOutputs, L"IDC_STATUSANNUNV_LBL_S3"},
    {3, 233, 257, L"IDC_STATUSANNUNV_LBL_R4", Fitted::kFourOutputs, L"IDC_STATUSANNUNV_LBL_S4"},
    {4, 234, 258, L"IDC_STATUSANNUNV_LBL_R5", Fitted::kRelayBoard2},
    {5, 235, 259, L"IDC_STATUSANNUNV_LBL_R6", Fitted::kRelayBoard2},
    {6, 236, 260, L"IDC_STATUSANNUNV_LBL_R7", Fitted::kRelayBoard2},
    {7, 237, 261, L"IDC_STATUSANNUNV_LBL_R8", Fitted::kRelayBoard2},
    {8, 238, 978, L"IDC_STATUSANNUNV_LBL_USR0"},
    {9, 239, 979, L"IDC_STATUSANNUNV_LBL_USR1"},
    {10, 240, 980, L"IDC_STATUSANNUNV_LBL_USR2"},
    {11, 241, 981, L"IDC_STATUSANNUNV_LBL_USR3"},
    {12, 242, 982, L"IDC_STATUSANNUNV_LBL_USR4"},
    {13, 243, 983, L"IDC_STATUSANNUNV_LBL_USR5"},
    {15, 244, 984, L"IDC_STATUSANNUNV_LBL_CSEUSR2"},
};

constexpr IndicatorRow kNetwork[] = {
    {5, 245, 263, L"IDC_STATUSANNUNV_LBL_PROFIDPCHNLA"},
    {6, 246, 264, L"IDC_STATUSANNUNV_LBL_PROFIDPCHNLB"},
};

constexpr LegendRow kLegend[] = {
    {265, kColours.set, 267, L"ACTIVELBL"},
    {266, kColours.clear, 268, L"INACTIVELBL_LEGEND"},
    {269, Theme::kNotAvailable, 270, L"IDC_DEVIDENT_NOT_AVAILABLE"},
};

constexpr win::Box kPanels = Page::Top(Page::kContent, CPanel::HeightFor(std::size(kStatus)));

} // namespace

CStatusAnnunciator::CStatusAnnunciator(CGlobalSupport& support)
    : CMonitorView(support, {L"NavNode_StatusAnnunciator"}),
      m_status(*this, kStatus, kColours),
      m_userIo(*this, kUserIo, kColours),
      m_network(*this, kNetwork, kColours)
{
}

void CStatusAnnunciator::Activate()
{
    CMonitorView::Activate();
    m_userIo.ShowAvailability();
}

void CStatusAnnunciator::Build()
{
    m_status.Build({kStatusPanel, L"IDC_STATUSANNUNV_STATIC_ACTUTATOR_GB", Page::Column(kPanels, 0, 3)});
    m_userIo.Build({kUserIoPanel, L"IDC_STATUSANNUNV_STATIC_USERIO_GB", Page::Column(kPanels, 1, 3)});
    m_network.Build({kNetworkPanel, L"IDC_STATUSANNUNV_STATIC_NETWORKSTATUS_GB", Page::Column(kPanels, 2, 3)});
    AddLegend(*this, kPanels, kLegend, kLegendPanel);
    AddBackButton(kBack, ViewId::kAlarms, L"TT_DBV_BUTTON_ALARMS");
    AddDashboardButton(kDashboard);
}

PollTask CStatusAnnunciator::ReadValues()
{
    co_await Read(Param::kStatus);
    m_status.Show(Support().GetBitEnumValueU16(Param::kStatus));
    co_await Read(Param::kUserIo);
    m_userIo.Show(Support().GetBitEnumValueU16(Param::kUserIo));
    co_await Read(Param::kNetworkStatus);
    m_network.Show(Support().GetBitEnumValueU16(Param::kNetworkStatus));
}
