// Every method of the DTM, its channels and its controls in every state: with null pointers, with empty arguments, and
// with sound ones.
#include "platform/text/Encoding.h"
#include "rig/frame/ProjectStream.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/faults/methods/Method.h"
#include "tests/system/support/ViewTest.h"

#include <ranges>

namespace {

using rig::Ask;
using Object = com::Ptr<IUnknown>;

constexpr wchar_t kDpV0[] = L"036D1497-387B-11D4-86E1-00E0987270B9";

// The order carries meaning: InState and Create compare states with < and >=, and the values index
// kStateNames and the columns of kAcceptedIn. A new state has to be added in all three places.
enum class State {
    Up,
    NewCreated,
    ExistingCreated,
    NewEnabled,
    Running,
    Configured,
    CommunicationSet,
    GoingOnline,
    Online,
    GoingOffline,
    Destroyed,
    Zombie,
};

// The DTM's own names for its states, which Communicate compares with what the DTM reports. They
// also name the tests.
constexpr const char* kStateNames[] = {"Up",      "NewCreated",   "ExistingCreated",  "NewEnabled",
                                       "Running", "Configured",   "CommunicationSet", "GoingOnline",
                                       "Online",  "GoingOffline", "Destroyed",        "Zombie"};

/// The methods that change the state or start work, with an "x" for each state that lets them, in the order above.
const std::map<std::string, std::string_view> kAcceptedIn = {
    {"IDtm::Environment", ".xx........."},
    {"IDtm::InitNew", "...x........"},
    {"IDtm::Config", "....x......."},
    {"IDtm::SetCommunication", ".....x......"},
    {"IDtm::PrepareToReleaseCommunication", "......xxxx.."},
    {"IDtm::ReleaseCommunication", "......x....."},
    {"IDtm::PrepareToDelete", ".....x......"},
    {"IDtm::PrepareToRelease", "...x.x....xx"},
    {"IDtmOnlineParameter::UploadRequest", "......xxx..."},
    {"IDtmOnlineParameter::DownloadRequest", "......xxx..."},
};

void ExpectToAnswerWithoutArguments(const Method& method, const Object& object)
{
    const HRESULT result = method.CallWithNulls(object);
    // Just a method with results has to name the null pointer as its reason. Another one may
    // answer as it likes, as long as it returns.
    if (method.HasResults()) {
        EXPECT_EQ(result, E_POINTER) << method.Name();
    }
    // The second call has places for the results while all other arguments are null or 0, which
    // gets past the check of the result pointers.
    EXPECT_FALSE(method.Call(object, {}).leftGarbage) << method.Name();
}

/// The methods that every dual interface inherits.
void ExpectDispatchToRefuseNulls(const Object& object)
{
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(CallWithNulls(object, &IDispatch::GetTypeInfoCount), E_POINTER);
    EXPECT_EQ(CallWithNulls(object, &IDispatch::GetTypeInfo), E_POINTER);
    EXPECT_EQ(CallWithNulls(object, &IDispatch::GetIDsOfNames), E_POINTER);
    EXPECT_TRUE(FAILED(CallWithNulls(object, &IDispatch::Invoke)));
}

class EveryMethod : public ViewTest {
protected:
    EveryMethod()
    {
        SetTimeLimit(std::chrono::minutes(3));
        const rig::Device& sample = Start(Stage::Configured);
        // Saved from a configured DTM, so that ExistingCreated and the test of persistence have
        // something sound to load.
        dataSet = sample.Save();
        // Keyed by parameter name, so one value serves every method that has a parameter of that
        // name. A parameter that is missing here reaches the method as null or 0, even in the
        // calls meant to be sound.
        const auto give = [&](const wchar_t* name, const auto& value) { sound.emplace(name, value); };
        give(L"systemTag", L"ST9");
        give(L"container", static_cast<IDispatch*>(frame.As<IFdtContainer>().Get()));
        give(L"communication", static_cast<IDispatch*>(bus.As<IFdtCommunication>().Get()));
        give(L"deviceType", rig::FirstDeviceType(Ask(sample.Dtm(), &IDtmInformation::GetInformation)));
        give(L"userInfo", rig::UserInformation(rig::kPlanningEngineer));
        give(L"operationState", rig::OperationState());
        give(L"functionCall", rig::FunctionCall(rig::kOnlineFunction));
        give(L"invokeId", L"id-1");
        give(L"parameterPath", L"FDT");
        give(L"protocolId", kDpV0);
        give(L"document", sample.Parameters().Xml());
        give(L"configuration", Ask(sample.Dtm(), &IOrbanyteProfibusDPV0Access::GetModuleConfiguration));
        give(L"languageId", 1033);
        give(L"progId", rig::kOnlineControlProgId);
        give(L"viewType", ToWire(ViewType::Online));
        give(L"sessionCmd", ToWire(SessionCommand::Read));
        give(L"detail", L"24");
        give(L"parameterID", 10);
        give(L"name", L"LangId");
        give(L"key", L"PARAMETER_ACT_TORQUE");
    }

    rig::Bytes dataSet;
    Method::Arguments sound;
};

class EveryMethodOfTheDtm : public EveryMethod, public testing::WithParamInterface<State> {
protected:
    void TearDown() override
    {
        // The DTM goes before the base class takes down what it was using.
        Discard();
        EveryMethod::TearDown();
    }

    /// Runs the action while a DTM is in the test's state.
    void InState(const std::function<void(const Object& dtm)>& action)
    {
        const State state = GetParam();
        const auto act = [&] { action(m_device->Dtm()); };
        // Outside the four states with communication, the action gets a new DTM that is thrown
        // away afterwards, so it may leave it in any condition.
        if (state < State::CommunicationSet || state > State::GoingOffline) {
            Create(state);
            act();
            return Discard();
        }
        // The same one serves again, because a process can have only so many DTMs with communication.
        if (!m_device) {
            Create(State::Configured);
        }
        m_device->SetCommunication(bus.Get());
        Communicate(state, act);
        // The action may have ended the communication itself. If not, it is ended here, because
        // the next round starts by setting it again on the same DTM.
        if (m_device->Info(L"state") != L"Configured") {
            rig::Settler(*m_device).Settle();
            m_device->ReleaseCommunication();
        }
    }

    /// Whether the call is accepted.
    bool Call(const Method& method, const Object& object, const Method::Arguments& arguments)
    {
        const Method::Answer answer = method.Call(object, arguments);
        EXPECT_FALSE(answer.leftGarbage) << method.Name();
        // Adds 1 for an accepted call. Communicate later awaits one event for each, so a call that
        // may be accepted during communication has to go through here, or its event is left over.
        m_releases += answer.accepted && method.Name() == "IDtm::PrepareToReleaseCommunication";
        return answer.accepted;
    }

    /// The channel collection and a channel, as a frame holds them from the time when the DTM was running.
    std::vector<Object> channels;

private:
    void Create(State state)
    {
        m_hasFrame = false;
        // Laid before the DTM exists, so that not even its first request to the frame is missed.
        // That request is the sign that the DTM knows its frame.
        frame->During(
            "GetXMLSchemaPath", [this] { m_hasFrame = true; }, rig::kAlways);
        const com::Ptr<IDtm> dtm = m_device.emplace(frame, L"ST9").Dtm();
        // The early states are reached through the bare interfaces, one step at a time, so that
        // the DTM stops exactly there. Up takes no step at all.
        if (state == State::ExistingCreated) {
            com::Check(dtm.As<IPersistStreamInit>()->Load(rig::MakeStream(dataSet).Get()));
        } else if (state == State::NewCreated || state == State::NewEnabled) {
            com::Check(dtm.As<IPersistStreamInit>()->InitNew());
        }
        if (state == State::NewEnabled) {
            Ask(dtm, &IDtm::Environment, L"ST9", frame.Get());
        } else if (state >= State::Running) {
            m_device->InitNew();
        }
        // Destroyed and Zombie pass through here too, as they come later in the order: both are
        // reached from a configured DTM.
        if (state >= State::Configured) {
            m_device->Config();
            const auto collection = Ask(dtm, &IDtmChannel::GetChannels);
            // Holds a plain number, so nothing has to be freed after Detach.
            VARIANT first = com::Variant(1).Detach();
            // Filled from Configured on. In the five states before it the list stays empty.
            channels = {collection, Ask(collection, &IFdtChannelCollection::get_Item, &first)};
        }
        if (state == State::Destroyed) {
            Ask(dtm, &IDtm::PrepareToDelete);
        } else if (state == State::Zombie) {
            m_device->PrepareToRelease();
        }
    }

    void Communicate(State state, const std::function<void()>& act)
    {
        // Events from an earlier round on the same DTM would otherwise satisfy the waits below.
        frame->Calls().Clear();
        bool acted = false;
        const auto actInState = [&] {
            // Proves that the DTM really is in the state under test at the moment of the action,
            // and has not already passed through it.
            EXPECT_EQ(m_device->Info(L"state"), text::FromUtf8(kStateNames[static_cast<int>(state)]));
            act();
            acted = true;
        };
        // The DTM stays in a passing state for as long as the bus has not answered the request: going online, the
        // frame acts on its own thread while the answer is held, as a frame that is not inside one of the DTM's calls.
        if (state == State::GoingOnline) {
            bus->Answer("connect", rig::Reply::WhenTold);
        } else if (state == State::GoingOffline) {
            // Here the action runs inside the bus's disconnect call, which the release further
            // down sets off.
            bus->During("disconnect", actInState);
        }
        if (state >= State::GoingOnline) {
            // A read is what makes the DTM connect.
            m_device->Session(ViewType::Online, SessionCommand::Read, L"24");
            if (state == State::GoingOnline) {
                // Once the request is with the bus and its answer held, the DTM cannot get any
                // further, so the action has all the time it needs.
                bus->Requests().Await("connect");
                actInState();
                bus->AnswerHeld();
            }
            // `acted` ends the wait for GoingOnline, where the action may have released the
            // communication so that Online would never come.
            EXPECT_TRUE(rig::PumpUntil([&] { return acted || m_device->Info(L"state") == L"Online"; }));
        }
        if (state == State::GoingOffline) {
            // Counted like the calls made by the tests, since its event has to be awaited as well.
            m_releases += Ask(m_device->Dtm(), &IDtm::PrepareToReleaseCommunication);
        } else if (state != State::GoingOnline) {
            // Left for CommunicationSet and Online, which last by themselves and need no hook in
            // the bus.
            actInState();
        }
        // For GoingOffline the disconnect may come only while messages are pumped, and with it the
        // action.
        EXPECT_TRUE(rig::PumpUntil([&] { return acted; }));
        for (; m_releases > 0; --m_releases) {
            frame->Calls().Await("OnPreparedToReleaseCommunication");
        }
    }

    void Discard()
    {
        // The channels belong to the DTM, so they are let go before it is closed.
        channels.clear();
        if (m_device && m_hasFrame) {
            m_device->Close();
        }
        m_device.reset();
    }

    std::optional<rig::Device> m_device;
    /// The accepted calls of PrepareToReleaseCommunication whose event is still to come.
    int m_releases = 0;
    /// A DTM that was given no frame has nobody to whom it could confirm its release.
    bool m_hasFrame = false;
};

TEST_P(EveryMethodOfTheDtm, AnswersAndLeavesTheDtmFitToBeClosed)
{
    // A method that is not in the table counts as changing nothing. For Running, the fifth state,
    // "IDtm::Config" has its "x" in the fifth column and is left to the second loop.
    const auto changesSomething = [](const Method& method) {
        const auto row = kAcceptedIn.find(method.Name());
        return row != kAcceptedIn.end() && row->second[static_cast<int>(GetParam())] == 'x';
    };

    std::vector<Method> methods;
    // One DTM serves for all these methods, as none of them should move it out of its state.
    InState([&](const Object& dtm) {
        methods = Method::AllOf(dtm);
        for (const Method& method : methods | std::views::filter(std::not_fn(changesSomething))) {
            ExpectToAnswerWithoutArguments(method, dtm);
            // The call is made in any case; its acceptance is a fault just for a method of the
            // table, which this state must refuse. Other methods may accept or not.
            EXPECT_FALSE(Call(method, dtm, sound) && kAcceptedIn.contains(method.Name())) << method.Name();
        }
        ExpectDispatchToRefuseNulls(dtm);
    });
    // Guards against a run that passes because an interface or a library was not found and its
    // methods were skipped.
    EXPECT_EQ(methods.size(), 62u);

    // Each of these may change the state, so each gets the state afresh, and once more for the
    // sound call, because the call with empty arguments may already have been accepted.
    for (const Method& method : methods | std::views::filter(changesSomething)) {
        InState([&](const Object& dtm) {
            EXPECT_EQ(method.CallWithNulls(dtm), E_POINTER) << method.Name();
            Call(method, dtm, {});
        });
        InState([&](const Object& dtm) { EXPECT_TRUE(Call(method, dtm, sound)) << method.Name(); });
    }

    // The channels are called while the DTM is in the test's state, although they were fetched
    // when it had just been configured. Before Configured there are none, and the loop does
    // nothing.
    InState([&](const Object&) {
        for (const Object& object : channels) {
            ExpectDispatchToRefuseNulls(object);
            for (const Method& method : Method::AllOf(object)) {
                ExpectToAnswerWithoutArguments(method, object);
                Call(method, object, sound);
            }
        }
    });
}

TEST_P(EveryMethodOfTheDtm, PersistsOnlyInItsStates)
{
    const State state = GetParam();
    InState([&](const Object& dtm) {
        const auto persist = dtm.As<IPersistStreamInit>();
        EXPECT_EQ(persist->GetClassID(nullptr), E_POINTER);
        EXPECT_EQ(persist->GetSizeMax(nullptr), E_POINTER);
        EXPECT_EQ(persist->Load(nullptr), E_FAIL);
        EXPECT_EQ(persist->Save(nullptr, TRUE), E_FAIL);
        EXPECT_TRUE(SUCCEEDED(persist->IsDirty()));

        // Saving works from Configured to GoingOffline, the end included; Destroyed and Zombie
        // refuse it although they were configured once.
        EXPECT_EQ(persist->Save(rig::MakeStream().Get(), FALSE) == S_OK,
                  state >= State::Configured && state <= State::GoingOffline);
        // Comes last, as a successful load takes the DTM out of Up.
        EXPECT_EQ(persist->Load(rig::MakeStream(dataSet).Get()) == S_OK, state == State::Up);
    });
    // Needs a round of its own: in Up, the load above has already used the one initialisation that
    // a DTM accepts.
    InState([&](const Object& dtm) { EXPECT_EQ(dtm.As<IPersistStreamInit>()->InitNew() == S_OK, state == State::Up); });
}

INSTANTIATE_TEST_SUITE_P(InState, EveryMethodOfTheDtm,
                         testing::Values(State::Up, State::NewCreated, State::ExistingCreated, State::NewEnabled,
                                         State::Running, State::Configured, State::CommunicationSet, State::GoingOnline,
                                         State::Online, State::GoingOffline, State::Destroyed, State::Zombie),
                         [](const auto& test) { return kStateNames[static_cast<int>(test.param)]; });

// ---- The controls ---------------------------------------------------------------------------------------------------

class EveryMethodOfAControl : public EveryMethod, public testing::WithParamInterface<int> {
protected:
    void CallAll(const Object& control) const
    {
        // For methods that may accept nulls: the answer is dropped, and what counts is that the
        // call returns.
        const auto call = [&](auto... methods) { (CallWithNulls(control, methods), ...); };
        // Stops at the first method that does not fail, so those after it in the same group are
        // not called.
        const auto refuses = [&](auto... methods) { return (FAILED(CallWithNulls(control, methods)) && ...); };

        ExpectDispatchToRefuseNulls(control);
        EXPECT_TRUE(refuses(&IPersistStreamInit::GetClassID, &IPersistStreamInit::Load, &IPersistStreamInit::Save,
                            &IPersistStreamInit::GetSizeMax, &IPersistStorage::Load, &IPersistStorage::Save,
                            &ISpecifyPropertyPages::GetPages, &IProvideClassInfo::GetClassInfo,
                            &IProvideClassInfo2::GetGUID));
        EXPECT_TRUE(refuses(&IViewObject::Draw, &IViewObject2::GetExtent, &IViewObjectEx::GetRect,
                            &IViewObjectEx::GetViewStatus, &IViewObjectEx::QueryHitPoint, &IViewObjectEx::QueryHitRect,
                            &IViewObjectEx::GetNaturalExtent, &IDataObject::GetData, &IDataObject::QueryGetData));
        EXPECT_TRUE(refuses(&IOleObject::GetClientSite, &IOleObject::EnumVerbs, &IOleObject::GetUserClassID,
                            &IOleObject::GetUserType, &IOleObject::SetExtent, &IOleObject::GetExtent,
                            &IOleObject::Advise, &IOleObject::Unadvise, &IOleObject::EnumAdvise,
                            &IOleObject::GetMiscStatus));
        EXPECT_TRUE(refuses(&IOleWindow::GetWindow, &IOleInPlaceObject::SetObjectRects, &IQuickActivate::QuickActivate,
                            &IQuickActivate::SetContentExtent, &IQuickActivate::GetContentExtent));
        call(&IViewObject::SetAdvise, &IViewObject::GetAdvise, &IOleInPlaceActiveObject::TranslateAccelerator,
             &IOleInPlaceActiveObject::OnDocWindowActivate, &IOleObject::DoVerb);

        // Each kind is sent with an empty value and with "<", which is not well-formed XML.
        // Neither may bring the control down, whether or not it knows the kind.
        for (const long kind : {1,   3,   40,  50,  52,  53,  55,  60,  70,  100,  110,  130, 140,
                                141, 142, 500, 501, 502, 503, 550, 888, 999, 1700, 2222, -1}) {
            control.As<IUpdateUI>()->UpdateUI(kind, {});
            control.As<IUpdateUI>()->UpdateUI(kind, com::Variant(L"<").Get());
        }
        for (const Method& method : Method::AllOf(control)) {
            ExpectToAnswerWithoutArguments(method, control);
        }
        // Last, because these calls deactivate and close the control and take away its site; the
        // calls above would no longer meet it open.
        call(&IOleInPlaceObject::UIDeactivate, &IOleInPlaceObject::InPlaceDeactivate, &IOleObject::Close,
             &IOleObject::SetClientSite);
    }
};

TEST_P(EveryMethodOfAControl, AnswersWhenNewWhenOpenAndWhenClosed)
{
    const rig::Device& owner = Start(Stage::CommunicationSet);
    // The same object goes through all three rounds, and this reference keeps it alive after its
    // window has been closed.
    const auto control = com::CreateInstance<IUnknown>(owner.ControlFor(GetParam()));
    CallAll(control);

    // A few ticks let the control start its work, so that the second round meets it in use.
    OpenFunction(owner, GetParam(), control).Tick(3);
    CallAll(control);

    CloseFunctions();
    CallAll(control);
    // None of the calls, not even those on the open control, may have written to the actuator.
    EXPECT_THAT(actuator.Writes().Texts(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Function, EveryMethodOfAControl, testing::Values(rig::kOnlineFunction, rig::kOfflineFunction));

} // namespace
