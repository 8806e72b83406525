#pragma once

#include "rig/engineer/Engineer.h"
#include "tests/support/UserSeparators.h"
#include "tests/system/support/SystemTest.h"

/// An engineer at the real user interfaces of the real DTM, with the simulated actuator behind it.
class ViewTest : public SystemTest {
protected:
    void TearDown() override;

    /// Opens the online user interface, lets it identify the actuator, and goes to a view. The journals are cleared
    /// before that view is shown, and it has had no tick yet.
    rig::Engineer& OpenOnline(int viewId, std::wstring_view userLevel = rig::kPlanningEngineer);
    /// Opens a function of a device, as far as it gets without a tick. It may show file dialogs.
    rig::Engineer& OpenFunction(const rig::Device& device, int functionId, com::Ptr<IUnknown> control = {});
    /// Closes every user interface that is open.
    void CloseFunctions() { m_engineers.clear(); }

    /// The device that OpenOnline has started.
    rig::Device* device = nullptr;

private:
    std::list<rig::Engineer> m_engineers;
};

/// The texts that the view shows as raw keys: keys that the DTM gave back as they were and that have no English text
/// in the language file beside the DLLs, and texts that carry the mark of a missing text. A text of several lines or
/// cells counts by each of them.
std::vector<std::string> RawKeys(const rig::Engineer& user);
/// The texts of the labels that the view shows, in the order of their windows.
std::vector<std::string> Labels(const rig::Engineer& user);

/// What the view shown says of its own: the texts of its labels, panels and buttons that are shown, but not what its
/// fields and lists hold.
std::vector<std::string> Words(const rig::Engineer& user);
