#include "dtm/core/worker/EnteredValues.h"

#include "dtm/DeviceModel/communication/CommunicationService.h"
#include "tests/dtm/product/WholeModelTest.h"

namespace {

/// The online set's bookkeeping over the actuator's model, with the record 52 read as 504604: 77 = 80, 78 = 70, 79 = 4.
class EnteredValuesTest : public WholeModelTest {
protected:
    EnteredValuesTest()
    {
        actuator.Set(52, rig::Hex("504604"));
        communication.HandleCommunicationRequest({CommandDirection::Read, 79});
        calls.Take();
    }

    /// The objection to the entry, which is empty when it is accepted.
    std::wstring Enter(ParameterId id, const wchar_t* value)
    {
        return entered.Enter(id, [&] { return model.GetUIService()->SetEngineeringValue(kOnlineMemory, id, value); });
    }

    /// A view asks to write the record, and the worker carries the write out.
    void Write()
    {
        const CarriedEntries write = entered.CarryInWrite(79);
        ASSERT_FALSE(entered.MustReadBefore(write));
        communication.HandleCommunicationRequest({CommandDirection::Write, 79});
    }

    CCommunicationService& communication = *model.GetCommunicationService();
    CEnteredValues entered{model.GetParameters().GetMemory(kOnlineMemory), communication};
};

TEST_F(EnteredValuesTest, WhatAWriteRecordsAsSentIsWhatWentOutWhateverIsEnteredOnItsWay)
{
    // What the user does while the write of 77 = 60 is on its way to the bus and not yet composed.
    const struct {
        const char* meanwhile;
        const wchar_t* value;
        /// What goes out; a refused value never does.
        const wchar_t* sent;
        /// What the set shows of 77 once a view has given up what was entered there, and what another window's write
        /// of 78 = 50 sends then: what the device holds.
        const wchar_t* shown;
        const wchar_t* next;
    } cases[] = {
        {"enters 65", L"65", L"Write(52, 414604)", L"65", L"Write(52, 413204)"},
        {"enters a refused value", L"200", L"Write(52, 3C4604)", L"60", L"Write(52, 3C3204)"},
    };
    for (const auto& [meanwhile, value, sent, shown, next] : cases) {
        SCOPED_TRACE(meanwhile);
        actuator.Set(52, rig::Hex("504604"));
        communication.HandleCommunicationRequest({CommandDirection::Read, 79});
        calls.Take();
        ASSERT_EQ(Enter(77, L"60"), L"");
        access.whileObtaining = [&, value = value] {
            access.whileObtaining = nullptr;
            Enter(77, value);
        };
        Write();
        EXPECT_EQ(calls.Get(L"Write"), Calls{sent});

        entered.GiveUpForRead(79);
        entered.ForgetReads();
        EXPECT_EQ(Describe(kOnlineMemory, 77), shown);
        ASSERT_EQ(Enter(78, L"50"), L"");
        calls.Take();
        Write();
        EXPECT_EQ(calls.Get(L"Write"), Calls{next});
    }
}

} // namespace
