// A request of the advanced diagnostics that the actuator never answers, waited out through the DLLs as the user waits
// for it. The other views send the request again when the actuator asks for it, and their own tests give up through
// that; the actuator log reads on through every status that is not ready, so only the whole bound ends its wait.
#include "tests/support/TimeLimit.h"
#include "tests/system/views/status/StatusViewTest.h"

namespace {

enum Control { kNewer = 407, kRetrieve = 416, kStatus = 530, kProgress = 531, kGrid = 2604 };

class UnansweredRequest : public StatusViewTest {
protected:
    // Every read is a tick through the DLLs; on a busy machine the whole bound has taken a minute.
    UnansweredRequest() { SetTimeLimit(std::chrono::minutes(10)); }
};

TEST_F(UnansweredRequest, TheActuatorLogGivesUpAfterEveryUnreadyReadAndCanBeAskedAgain)
{
    // The bound itself, and not the exchange's constant: a log that gave up sooner would not wait for a slow actuator.
    constexpr int kReads = 300;
    Open(62, 146);
    // A status that shows the request word of "Newer" asks for the request again, and is not ready.
    actuator.DiagnosticsChannel().Echo(2 * kReads);
    bus->Requests().Clear();
    actuator.Writes().Clear();
    user->Click(kNewer);
    user->Click(kRetrieve);
    user->TickUntil([&] { return user->IsEnabled(kRetrieve); }, 2 * kReads);
    EXPECT_EQ(bus->Requests().Count("read 94"), kReads);
    EXPECT_EQ(actuator.Writes().Texts("88"), Lines{"88 34B3"});
    EXPECT_EQ(user->Text(kStatus), "Retrieval Failed");
    EXPECT_EQ(win::ProgressBar(user->Item(kProgress).Hwnd()).Position(), 0);
    // It is idle again, and refreshes the banner.
    const std::string idle = Traffic(10);
    EXPECT_NE(idle.find("81+82+16+28+26"), std::string::npos) << idle;
    EXPECT_EQ(idle.find("94"), std::string::npos) << idle;

    // Asked again, by Retrieve alone, it has the answer.
    actuator.DiagnosticsChannel().Unstall();
    user->Click(kRetrieve);
    user->TickUntil([&] { return user->IsEnabled(kRetrieve); });
    EXPECT_EQ(user->Text(kStatus), "Actuator Movement Log Updated");
    EXPECT_EQ(Row(kGrid, 1)[0], "19");
}

} // namespace
