#include "platform/com/Apartment.h"
#include "platform/thread/Thread.h"

#include <gmock/gmock.h>

namespace {

/// Runs `work` on a thread of its own, in the multi-threaded apartment.
void InTheFreeApartment(const std::function<void()>& work)
{
    const Threading::ThreadInfo thread = Threading::StartThread([&] {
        const com::Apartment free(COINIT_MULTITHREADED);
        work();
    });
    WaitForSingleObject(thread.GetHandle(), INFINITE);
}

/// S_FALSE while the thread is still in the multi-threaded apartment, which the call has joined once more.
HRESULT StillFree()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(result)) {
        CoUninitialize();
    }
    return result;
}

TEST(Apartment, ThrowsOrGoesOnAsItWasWhenTheThreadCannotJoin)
{
    HRESULT thrown = S_OK;
    HRESULT afterTolerant = E_FAIL;
    InTheFreeApartment([&] {
        try {
            const com::Apartment single;
        } catch (const com::Error& error) {
            thrown = error.Code();
        }
        {
            const com::Apartment single(std::nothrow);
        }
        afterTolerant = StillFree();
    });
    EXPECT_EQ(thrown, RPC_E_CHANGED_MODE);
    EXPECT_EQ(afterTolerant, S_FALSE);
}

TEST(Apartment, LeavesWhatItJoined)
{
    HRESULT afterJoining = E_FAIL;
    InTheFreeApartment([&] {
        {
            const com::Apartment again(std::nothrow, COINIT_MULTITHREADED);
        }
        afterJoining = StillFree();
    });
    EXPECT_EQ(afterJoining, S_FALSE);
}

} // namespace
