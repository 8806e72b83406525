#pragma once

#include "tests/system/support/ViewTest.h"

#include <gmock/gmock.h>

using rig::Mark;
using testing::ElementsAre;
using testing::IsEmpty;

class IUIController;

/// An engineer at the offline user interface of a DTM that has no communication.
class OfflineTest : public ViewTest {
protected:
    static constexpr int kTextPane = 9;

    void Open(int viewId, std::wstring_view userLevel = rig::kPlanningEngineer);
    /// Builds the control from this program's own code, so that it can be asked for what no user can reach.
    IUIController& OpenFromWithin(std::wstring_view userLevel = rig::kPlanningEngineer);

    std::wstring Stored(ULONG parameterId) const { return device->Describe(ViewType::Offline, parameterId).Value(); }
    /// The texts of the messages that the frame has shown.
    std::vector<std::wstring> Messages() const;

    rig::Engineer* user = nullptr;
};
