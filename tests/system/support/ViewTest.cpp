#include "tests/system/support/ViewTest.h"

namespace {

void SetSeparators(const wchar_t* decimal, const wchar_t* thousands)
{
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands);
    // Parsing a number accepts the separators of money too.
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONDECIMALSEP, decimal);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHOUSANDSEP, thousands);
}

} // namespace

void ViewTest::TearDown()
{
    bus->Recover();
    CloseFunctions();
    SystemTest::TearDown();
}

rig::Engineer& ViewTest::OpenOnline(int viewId, std::wstring_view userLevel)
{
    device = &Start(Stage::CommunicationSet, userLevel);
    rig::Engineer& engineer = OpenFunction(*device, rig::kOnlineFunction);
    engineer.AwaitDashboard();
    frame->Calls().Clear();
    bus->Requests().Clear();
    actuator.Writes().Clear();
    engineer.Open(viewId);
    return engineer;
}

rig::Engineer& ViewTest::OpenFunction(const rig::Device& of, int functionId, com::Ptr<IUnknown> control)
{
    of.AllowPrivateDialogs();
    return m_engineers.emplace_back(of, functionId, std::move(control));
}

DecimalComma::DecimalComma()
{
    SetSeparators(L",", L".");
}

DecimalComma::~DecimalComma()
{
    SetSeparators(L".", L",");
}
