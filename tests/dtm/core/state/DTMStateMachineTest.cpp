/*
 * Drives the state machine through its public calls and checks which transitions and conditions
 * each state admits, and what observers hear of a change. Expected tables are strings with one
 * character per state, so a whole row is compared at once. A forced change, with true as the
 * second argument, puts the machine into a start state whatever the transition table says, while
 * the other changes have to pass that table. Both observers write into one shared log, so the
 * order of its entries also shows the order in which triggers fired.
 */
#include "dtm/core/state/DTMStateMachine.h"

#include "platform/text/Format.h"
#include "tests/dtm/support/Failures.h"

#include <gmock/gmock.h>

using enum DTMState;
using testing::ElementsAre;

namespace {

/// One digit for each state, in the order of their numbers.
template <class Test>
std::string ForAllStates(Test test)
{
    // The position in the result is the state's number: if only states 1 and 3 pass, the result is
    // ".1.1........".
    std::string digits;
    for (std::size_t state = 0; state < kDTMStateCount; ++state) {
        digits += test(static_cast<DTMState>(state)) ? '1' : '.';
    }
    return digits;
}

struct Observer : IStateObserver {
    // Keeps a reference to the log, which must therefore outlive the observer.
    Observer(std::vector<std::wstring>& log, const wchar_t* label) : heard(log), name(label) {}

    void OnStateChanged(DTMState previous, DTMState next, std::wstring_view details) override
    {
        // The entry is written before the action runs, so whatever a nested change causes is
        // logged after it. Details follow without a space: "!" gives "b Running>Configured!".
        heard.push_back(text::Format(L"%s %s>%s%s", name, GetDTMStateName(previous), GetDTMStateName(next), details));
        // The action is taken out before it is called. A nested change that reaches this observer
        // again then finds nothing to run, and an action that throws is not left behind for the
        // next change.
        if (const auto action = std::exchange(once, {})) {
            action();
        }
    }

    std::vector<std::wstring>& heard;
    const wchar_t* name;
    std::function<void()> once;
};

class DTMStateMachineTest : public testing::Test {
protected:
    // The order of the fields matters: the tracker is a reference into the machine, and both
    // observers refer to the log declared above them.
    CDTMStateMachine machine;
    CStateTracker& tracker = machine.GetStateTracker();
    std::vector<std::wstring> heard;
    Observer a{heard, L"a"};
    Observer b{heard, L"b"};
};

} // namespace

TEST_F(DTMStateMachineTest, AllowsTheTransitionsOfTheLifeCycleAndNoOthers)
{
    // The row of Configured ends in 111, so it admits just the states numbered 9, 10 and 11.
    const std::pair<DTMState, const char*> rows[] = {
        {Up, ".1.1........"},
        {NewCreated, "..1........."},
        {NewEnabled, "....1......1"},
        {ExistingCreated, "....1......."},
        {Running, ".....1......"},
        {Configured, ".........111"},
        {GoingOffline, ".......1..1."},
        {Online, "......1...1."},
        {GoingOnline, ".......1..1."},
        {Destroyed, "...........1"},
        {CommunicationSet, ".....1..1..."},
        {Zombie, ".1.1........"},
    };
    for (const auto& [from, allowed] : rows) {
        // Forced, because a row's state need not be reachable from that of the row before. The
        // questions that follow only ask, so the machine stays in this state for the whole row.
        machine.SetState(from, true);
        EXPECT_EQ(ForAllStates([&](DTMState next) { return machine.IsTransitionAllowed(next); }), allowed);
    }
}

TEST_F(DTMStateMachineTest, AllowsEachCallInItsOwnStates)
{
    const std::pair<DTMCondition, const char*> rows[] = {
        {DTMCondition::PersistLoad, "1..........1"},        {DTMCondition::PersistSave, ".....1111.1."},
        {DTMCondition::Environment, ".1.1........"},        {DTMCondition::PrepareToRelease, "..1..1...1.."},
        {DTMCondition::SetLanguage, "..1.11....1."},        {DTMCondition::GetFunctions, "....11111.1."},
        {DTMCondition::DtmInformation, "..1.11111.1."},     {DTMCondition::DtmOnlineParameter, ".......11.1."},
        {DTMCondition::TransactionRequest, "......111.1."}, {static_cast<DTMCondition>(58), "............"},
    };
    for (const auto& row : rows) {
        const auto allows = [&](DTMState state) {
            // Here the condition is fixed and the state varies, so the state is forced anew for
            // each digit.
            machine.SetState(state, true);
            return machine.IsConditionAllowed(row.first);
        };
        EXPECT_EQ(ForAllStates(allows), row.second) << GetDTMConditionName(row.first);
    }
}

TEST_F(DTMStateMachineTest, ARefusedTransitionChangesNothing)
{
    tracker.AddStateTrigger(Online, a);
    // The machine starts in Up, so the two triggers cover both the refused target and the state it
    // stays in.
    tracker.AddStateTrigger(Up, a);

    const CBaseException failure = FailureOf([&] { machine.SetState(Online); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode{518});
    EXPECT_EQ(failure.GetDetails(), L"Up -> Online");
    // Staying in Up is refused as well, since Up's row has no 1 at its own position. Forced, the
    // same change passes but is still not announced.
    EXPECT_EQ(CodeOf([&] { machine.SetState(Up); }), 518);
    machine.SetState(Up, true);

    EXPECT_EQ(machine.GetState(), Up);
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(DTMStateMachineTest, MatchingTriggersFireInOrderEvenAfterAFailure)
{
    // The throwing observer is registered first. The other one is heard after it, and the
    // exception does not come out of SetState, or the test would end there.
    tracker.AddTransitionTrigger(Running, Configured, b);
    const auto id = tracker.AddStateTrigger(Configured, a);
    b.once = [] { throw std::runtime_error("observer"); };

    machine.SetState(Running, true);
    machine.SetState(Configured, false, L"!");
    // This detour enters Configured from another state: the transition trigger for Running no
    // longer matches, but the state trigger does. After its removal the last change is heard by
    // nobody.
    machine.SetState(CommunicationSet);
    machine.SetState(Configured);
    tracker.RemoveTrigger(id);
    machine.SetState(CommunicationSet);
    machine.SetState(Configured);

    EXPECT_THAT(heard,
                ElementsAre(L"b Running>Configured!", L"a Running>Configured!", L"a CommunicationSet>Configured"));
}

TEST_F(DTMStateMachineTest, ANestedChangeKnowsItsTruePreviousState)
{
    machine.SetState(GoingOnline, true);
    tracker.AddStateTrigger(Online, a);
    tracker.AddTransitionTrigger(Online, CommunicationSet, a);
    tracker.AddTransitionTrigger(GoingOnline, Online, b);
    tracker.AddStateTrigger(Configured, b);
    // The nested change runs while the outer one has still to reach b. So b hears
    // GoingOnline>Online after the machine has already moved on to CommunicationSet, with the
    // states of its own change.
    a.once = [&] { machine.SetState(CommunicationSet); };

    machine.SetState(Online);
    // Online does not admit Configured but CommunicationSet does, so this unforced call also
    // proves that the nested change stood.
    machine.SetState(Configured);

    EXPECT_THAT(heard, ElementsAre(L"a GoingOnline>Online", L"a Online>CommunicationSet", L"b GoingOnline>Online",
                                   L"b CommunicationSet>Configured"));
}

TEST_F(DTMStateMachineTest, TriggersThatAreRemovedDuringAChangeDoNotFire)
{
    tracker.AddStateTrigger(NewCreated, a);
    tracker.AddStateTrigger(NewCreated, b);
    // Both triggers match the change, but a fires first and removes them before b has its turn.
    a.once = [&] { tracker.RemoveAllTriggers(); };

    machine.SetState(NewCreated);

    EXPECT_THAT(heard, ElementsAre(L"a Up>NewCreated"));
}
