// A frame or a user who ends things at any moment. Each round is a test of its own, named after its seed, so the
// fixture checks after each that no lock, connection or thread is left.
#include "rig/common/Servers.h"
#include "tests/support/Random.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/support/ViewTest.h"

namespace {

using rig::Ask;

constexpr int kDashboard = 1;

enum class Work { Upload, Download, Identify, Polling, PollingThatFails };
constexpr const char* kWorkNames[] = {"an upload", "a download", "the identification", "polling", "polling that fails"};

enum class Blow { Release, HastyRelease, Drop, Close, Abort, Cancel };
constexpr const char* kBlowNames[] = {"release", "hasty release", "drop", "close", "abort", "cancel"};

enum class Moment { BetweenMessages, InFrameCall, InBusCall, AwaitingAnswer, InDialog };
constexpr const char* kMomentNames[] = {"between messages", "inside a call of the frame", "inside a call of the bus",
                                        "while an answer is held", "in an open dialog"};

class Interruption : public ViewTest, public testing::WithParamInterface<unsigned> {
public:
    /// Whatever a server has left behind in this thread, such as a window or a timer, would crash once it is gone.
    static void TearDownTestSuite()
    {
        EXPECT_TRUE(rig::PumpUntil([] {
            CoFreeUnusedLibrariesEx(0, 0);
            return !GetModuleHandleW(rig::kDtmServer.data()) && !GetModuleHandleW(rig::kOnlineServer.data());
        }));
        rig::PumpWaiting();
    }

protected:
    Interruption() { SetTimeLimit(std::chrono::minutes(3)); }

    void TearDown() override
    {
        CloseWindow();
        m_user.reset();
        if (m_device) {
            m_device->Close();
            EXPECT_EQ(m_device->Node().locks, 0) << frame->Calls().Listing();
        }
        m_device.reset();
        // A DTM that was dropped inside one of its own calls ends its connection after that call. One that the bus was
        // still making it cannot end, and it no longer hears when the bus does.
        EXPECT_TRUE(rig::PumpUntil([this] {
            if (m_droppedWhileConnecting) {
                com::Guard([this] { bus->AbortConnections(); });
            }
            return rig::ServerLeftovers().empty();
        }));
        ViewTest::TearDown();
    }

    void Prepare(bool withWindow)
    {
        m_device.emplace(frame).InitNew();
        m_device->Config();
        m_device->SetCommunication(bus.Get());
        Ask(m_device->Dtm(), &IDtm::GetFunctions, rig::OperationState());
        if (withWindow) {
            m_user.emplace(*m_device, rig::kOnlineFunction).AwaitDashboard();
        } else {
            Ask(m_listener, &IDtmActiveXControl::Init, L"Listener", rig::FunctionCall(rig::kOnlineFunction),
                m_device->Dtm().Get());
        }
        frame->SetDialogHandler([this](const rig::UserMessage& message) {
            if (m_blowInDialog) {
                Strike();
            }
            // As a message box does.
            rig::PumpWaiting();
            return message.buttons == L"buttonsYesNo" && random.OneIn(2) ? L"buttonYes" : message.defaultButton;
        });
        frame->Calls().Clear();
    }

    /// Lays the blow for a moment of the given kind, after a random number of such moments.
    void Arm(Blow blow, Moment moment)
    {
        constexpr std::size_t kExchanges = 7, kFrameCalls = 16, kMessages = 120;
        const auto nothing = [] {};
        const auto strike = [this] { Strike(); };
        m_blow = blow;
        switch (moment) {
        case Moment::BetweenMessages:
            m_messagesLeft = random.Below(kMessages);
            break;
        case Moment::InFrameCall:
            frame->During("", nothing, static_cast<int>(random.Below(kFrameCalls)));
            frame->During("", strike);
            break;
        case Moment::InBusCall:
            bus->During("", nothing, static_cast<int>(random.Below(kExchanges)));
            bus->During("", strike);
            break;
        case Moment::AwaitingAnswer:
            bus->During("", nothing, static_cast<int>(random.Below(kExchanges)));
            bus->During("", [this] {
                bus->Answer("", rig::Reply::WhenTold);
                m_messagesLeft = 0;
            });
            break;
        case Moment::InDialog:
            m_blowInDialog = true;
            break;
        }
    }

    void Begin(Work work)
    {
        const com::Ptr<IDtm> dtm = m_device->Dtm();
        if (work == Work::Upload) {
            Ask(dtm, &IDtmOnlineParameter::UploadRequest, L"id-1", L"FDT");
        } else if (work == Work::Download) {
            Ask(dtm, &IDtmOnlineParameter::DownloadRequest, L"id-1", L"FDT");
        } else if (work == Work::Identify) {
            Ask(dtm, &IDtm::InvokeFunctionRequest, L"id-1", rig::FunctionCall(rig::kIdentifyFunction));
        } else if (work == Work::PollingThatFails) {
            bus->Answer("read", random.OneIn(2) ? rig::Reply::ErrorCode : rig::Reply::Abort, 2);
        }
    }

    /// Lets the work run until the blow has fallen. If its moment does not come, it falls when the work is over.
    void Run(Work work)
    {
        constexpr std::size_t kExchangesOfPolling = 8;
        bus->Requests().Clear();
        const auto isOver = [&] {
            return work >= Work::Polling ? bus->Requests().Count() >= kExchangesOfPolling || !IsPolling() : HasEnded();
        };
        EXPECT_TRUE(rig::PumpUntil([&] {
            if ((m_messagesLeft && (*m_messagesLeft)-- == 0) || (m_blow && isOver())) {
                Strike();
            }
            if (m_blow && (m_user || work >= Work::Polling)) {
                m_user ? m_user->TickWithoutSettling() : PollWithoutWindow();
            }
            return !m_blow;
        })) << frame->Calls().Listing();
        bus->Recover();
    }

    /// What the frame does afterwards: it waits for the events that it was promised, and ends what is left.
    void Finish(Work work)
    {
        if (!m_device) {
            return;
        }
        if (m_released) {
            frame->Calls().Await("OnPreparedToRelease");
        } else if (m_releasing) {
            frame->Calls().Await("OnPreparedToReleaseCommunication");
            Ask(m_device->Dtm(), &IDtm::ReleaseCommunication);
        } else {
            rig::Settler(*m_device).Settle();
            EXPECT_TRUE(work >= Work::Polling || m_cancelled || HasEnded()) << frame->Calls().Listing();
            bus->Requests().Clear();
            m_device->Session(ViewType::Online, SessionCommand::Read, L"157");
            bus->Requests().Await("read 61");
        }
    }

    Random random{GetParam()};

private:
    void Strike()
    {
        const std::optional<Blow> blow = std::exchange(m_blow, std::nullopt);
        m_messagesLeft.reset();
        if (blow == Blow::Abort) {
            bus->AbortConnections();
        } else if (blow == Blow::Close) {
            CloseWindow();
        } else if (blow == Blow::Drop) {
            CloseWindow();
            m_user.reset();
            m_droppedWhileConnecting = m_device->Info(L"state") == L"GoingOnline";
            m_device.reset();
        } else if (blow) {
            m_cancelled = Ask(m_device->Dtm(), &IDtmOnlineParameter::CancelAction, L"id-1");
            if (blow != Blow::Cancel) {
                Release(/*waits*/ blow == Blow::Release);
            }
        }
    }

    void Release(bool waits)
    {
        const com::Ptr<IDtm> dtm = m_device->Dtm();
        if (random.OneIn(2)) {
            CloseWindow();
        }
        m_releasing = Ask(dtm, &IDtm::PrepareToReleaseCommunication);
        if (m_releasing && !waits && Ask(dtm, &IDtm::ReleaseCommunication)) {
            m_released = Ask(dtm, &IDtm::PrepareToRelease);
        }
    }

    void CloseWindow()
    {
        if (m_user) {
            m_user->Window().Close();
        }
        Ask(m_listener, &IDtmActiveXControl::PrepareToRelease);
    }

    /// What a polling view does, in short. The DTM drops a read while the one before it is pending.
    void PollWithoutWindow() const
    {
        const com::Ptr<IDtm> dtm = m_device->Dtm();
        if (m_listener->Notifications().Count("550") > 0) {
            m_listener->Notifications().Clear();
            Ask(dtm, &IDTMBaseServices::SetItem, L"CommunicationErrorDialog", L"Again?");
        } else {
            Ask(dtm, &IParameterAccess::ManageEditSession, ToWire(ViewType::Online), ToWire(SessionCommand::Read),
                L"24");
        }
    }

    /// A user who does not want to try again is taken to another view.
    bool IsPolling() const { return !m_user || m_user->ShownViewId() == kDashboard; }

    bool HasEnded() const
    {
        return std::ranges::any_of(std::array{"OnUploadFinished", "OnDownloadFinished", "OnInvokedFunctionFinished"},
                                   [this](const char* event) { return frame->Calls().Count(event) > 0; });
    }

    std::optional<rig::Device> m_device;
    std::optional<rig::Engineer> m_user;
    /// Stands in for the window in a round that has none.
    const com::Ptr<rig::Listener> m_listener = com::Make<rig::Listener>();
    /// Empty once it has fallen.
    std::optional<Blow> m_blow;
    std::optional<std::size_t> m_messagesLeft;
    bool m_blowInDialog = false;
    bool m_droppedWhileConnecting = false;
    bool m_cancelled = false;
    bool m_releasing = false;
    bool m_released = false;
};

TEST_P(Interruption, LeavesNothingBehind)
{
    const auto moment = static_cast<Moment>(random.Below(std::size(kMomentNames)));
    const auto blow = static_cast<Blow>(random.Below(std::size(kBlowNames)));
    constexpr Work kWorkWithDialog[] = {Work::Identify, Work::PollingThatFails};
    const auto work = moment == Moment::InDialog ? random.Among(kWorkWithDialog)
                                                 : static_cast<Work>(random.Below(std::size(kWorkNames)));
    // A real window takes five times as long as the rest of a round.
    const bool withWindow = (work >= Work::Polling || blow == Blow::Close) && random.OneIn(3);
    // Printed first, so that a crash or a hang has its story too.
    std::printf("%s %s during %s%s\n", kBlowNames[static_cast<int>(blow)], kMomentNames[static_cast<int>(moment)],
                kWorkNames[static_cast<int>(work)], withWindow ? ", with a window" : "");
    std::fflush(stdout);

    Prepare(withWindow);
    Arm(blow, moment);
    Begin(work);
    Run(work);
    Finish(work);
}

INSTANTIATE_TEST_SUITE_P(Round, Interruption, testing::Range(0u, 500u));

} // namespace
