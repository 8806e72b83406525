// A DLL that is linked as every server is, loaded and unloaded as a frame does that frees unused libraries.

#include "platform/com/Handles.h"

#include <gmock/gmock.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>

namespace {

constexpr wchar_t kModule[] = L"test-unloadable.dll";
using Next = int (*)();

/// What a DLL could leave in the process: thread-local slots, keys of the threading runtime, and blocks of the heaps.
struct Remains {
    /// The lowest free slot: one that is kept raises it.
    DWORD freeSlot = 0;
    /// The next key of the threading runtime, which a key that a DLL leaves with it raises.
    unsigned key = 0;
    std::size_t blocks = 0;

    bool operator==(const Remains&) const = default;
};

void PrintTo(const Remains& remains, std::ostream* out)
{
    *out << "slot " << remains.freeSlot << ", key " << remains.key << ", " << remains.blocks << " blocks";
}

/// A key of the shared threading runtime, made and deleted again.
unsigned NextKey()
{
    const HMODULE runtime = GetModuleHandleW(L"KestrovaneThreads.dll");
    if (!runtime) {
        ADD_FAILURE() << "The threading runtime is not loaded";
        return 0;
    }
    using Create = int (*)(unsigned*, void (*)(void*));
    using Delete = int (*)(unsigned);
    const auto create =
        reinterpret_cast<Create>(reinterpret_cast<void (*)()>(GetProcAddress(runtime, "pthread_key_create")));
    const auto remove =
        reinterpret_cast<Delete>(reinterpret_cast<void (*)()>(GetProcAddress(runtime, "pthread_key_delete")));
    unsigned key = 0;
    EXPECT_EQ(create(&key, nullptr), 0);
    EXPECT_EQ(remove(key), 0);
    return key;
}

Remains CountRemains()
{
    Remains remains;
    remains.freeSlot = TlsAlloc();
    TlsFree(remains.freeSlot);
    remains.key = NextKey();
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (const HANDLE heap : std::span(heaps).first(count)) {
        HeapLock(heap);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            remains.blocks += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0 ? 1 : 0;
        }
        HeapUnlock(heap);
    }
    return remains;
}

class Unloadable : public testing::Test {
protected:
    struct Loaded {
        win::UniqueLibrary library{LoadLibraryW(kModule)};
        Next next = library
                        ? reinterpret_cast<Next>(reinterpret_cast<void (*)()>(GetProcAddress(library.get(), "Next")))
                        : nullptr;
    };

    /// A thread of the frame's that was there before the DLL, calls into it when asked, and goes on after it.
    class FramesThread {
    public:
        ~FramesThread()
        {
            Run(nullptr);
            m_thread.join();
        }

        /// Has the thread call `next`, or end for null.
        int Run(Next next)
        {
            std::unique_lock lock(m_mutex);
            m_asked = next;
            m_ending = next == nullptr;
            m_done = false;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_done || m_ending; });
            return m_answer;
        }

    private:
        void Serve()
        {
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_changed.wait(lock, [&] { return m_asked || m_ending; });
                if (m_ending) {
                    return;
                }
                m_answer = m_asked();
                m_asked = nullptr;
                m_done = true;
                m_changed.notify_all();
            }
        }

        std::mutex m_mutex;
        std::condition_variable m_changed;
        Next m_asked = nullptr;
        bool m_ending = false;
        bool m_done = false;
        int m_answer = 0;
        std::thread m_thread{[this] { Serve(); }};
    };
};

TEST_F(Unloadable, KeepsEachThreadsVariables)
{
    const Loaded loaded;
    ASSERT_TRUE(loaded.next) << GetLastError();
    EXPECT_EQ(loaded.next(), 7);
    EXPECT_EQ(loaded.next(), 8);
    int other = 0;
    std::thread([&] { other = loaded.next(); }).join();
    EXPECT_EQ(other, 7);
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(loaded.next(), 9);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Unloadable, MakesAFunctionLocalStaticAgainWhenItsMakingThrew)
{
    const Loaded loaded;
    const auto made =
        reinterpret_cast<Next>(reinterpret_cast<void (*)()>(GetProcAddress(loaded.library.get(), "Made")));
    ASSERT_TRUE(made) << GetLastError();
    EXPECT_EQ(made(), 0);
    EXPECT_EQ(made(), 2);
    int other = 0;
    std::thread([&] { other = made(); }).join();
    EXPECT_EQ(other, 2);
}

TEST_F(Unloadable, AThreadsVariablesGoWithTheThread)
{
    const Loaded loaded;
    ASSERT_TRUE(loaded.next) << GetLastError();
    // The first thread may set up what the process keeps for the next ones.
    std::thread([&] { loaded.next(); }).join();
    loaded.next();
    const Remains before = CountRemains();
    std::thread([&] { loaded.next(); }).join();
    EXPECT_EQ(CountRemains(), before);
}

TEST_F(Unloadable, LoadedAndUnloadedMoreOftenThanTheProcessHasThreadLocalSlotsItKeepsNothing)
{
    FramesThread frames;
    const auto cycle = [&] {
        const Loaded loaded;
        ASSERT_TRUE(loaded.next) << GetLastError();
        EXPECT_EQ(loaded.next(), 7);
        EXPECT_EQ(frames.Run(loaded.next), 7);
        std::thread([&] { loaded.next(); }).join();
    };
    // The first cycle loads the threading runtime, which stays.
    cycle();
    const Remains before = CountRemains();
    constexpr int kCycles = 1100;
    for (int count = 0; count < kCycles && !HasFailure(); ++count) {
        cycle();
    }
    EXPECT_EQ(CountRemains(), before);
    EXPECT_FALSE(GetModuleHandleW(kModule));
}

} // namespace
