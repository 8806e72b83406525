#include "rig/common/Wrapper.h"

#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Encoding.h"
#include "tests/support/ChildEnvironment.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TimeLimit.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

using testing::HasSubstr;
using testing::Not;
using namespace std::chrono_literals;

namespace {

struct Ending {
    DWORD exitCode = 0;
    std::string output;
};

/// An entry of the environment, `name=value`: the wrapper's mark where `name` is its name in its own letters.
std::wstring Mark(std::string_view name, std::string_view value)
{
    return text::FromUtf8(name) + L'=' + text::FromUtf8(value);
}

/// This environment, without the wrapper's mark under any case of its name, and with `marks` in their order.
std::wstring EnvironmentMarked(std::span<const std::wstring> marks)
{
    const std::wstring name = text::FromUtf8(rig::kStartedBy) + L'=';
    return ChildEnvironment(marks, [&](std::wstring_view entry) {
        return CompareStringOrdinal(entry.data(), static_cast<int>(name.size()), name.c_str(), -1, TRUE) == CSTR_EQUAL;
    });
}

/// What a trace calls `marks`.
std::string Described(std::span<const std::wstring> marks)
{
    std::string described = marks.empty() ? "without a mark" : "with";
    for (const std::wstring& mark : marks) {
        described += " \"" + text::ToUtf8(mark) + '"';
    }
    return described;
}

/// This program, asked to list its tests of the wrapper.
std::wstring ThisProgram()
{
    return L'"' + com::Module::Path().wstring() + L"\" --gtest_list_tests --gtest_filter=Wrapper*";
}

/// The program of the scripts that waits for Wine's desktop, which they build before any test runs.
std::wstring DesktopProbe()
{
    return L"\"" KESTROVANE_DESKTOP_PROBE "\"";
}

/// `command` in an environment with `marks`; what it says on either stream.
Ending Start(std::wstring command, std::span<const std::wstring> marks)
{
    std::wstring environment = EnvironmentMarked(marks);
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    EXPECT_TRUE(CreatePipe(&reading, &writing, &inherited, 0));
    const win::UniqueHandle output(reading);
    win::UniqueHandle input(writing);
    SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = startup.hStdError = input.get();
    // The program ends with this one, as when this one's time runs out: it holds the runner's output too, and would
    // keep the runner waiting for its end.
    const win::UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    EXPECT_TRUE(SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits));
    const ChildProcess child = StartChild(std::move(command), startup, CREATE_SUSPENDED, &environment);
    EXPECT_TRUE(child);
    EXPECT_TRUE(AssignProcessToJobObject(job.get(), child.process.get()));
    ResumeThread(child.thread.get());
    // The pipe ends when the program's ends do, and no longer when ours is open.
    input.reset();

    Ending ending;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(output.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        ending.output.append(buffer, read);
    }
    ending.exitCode = child.Wait();
    return ending;
}

// The other letters of the name are another variable to the shell, which the caller may have exported and wine_within
// does not set, and Windows, which looks names up without regard to case, may find them first.
constexpr std::string_view kLowerCase = "kestrovane_started_by";
constexpr std::string_view kMixedCase = "Kestrovane_Started_By";

TEST(Wrapper, StartsTheProgramsThatItMarks)
{
    const std::wstring mark = Mark(rig::kStartedBy, rig::kWrapper);
    for (const std::vector<std::wstring>& marks :
         {std::vector{mark}, {Mark(kLowerCase, "wine"), mark}, {mark, Mark(kMixedCase, "")}}) {
        SCOPED_TRACE(Described(marks));
        const Ending ending = Start(ThisProgram(), marks);

        EXPECT_EQ(ending.exitCode, 0u) << ending.output;
        EXPECT_THAT(ending.output, HasSubstr("StartsTheProgramsThatItMarks"));
    }
}

TEST(Wrapper, IsNamedByAProgramStartedWithoutItsMark)
{
    const std::vector<std::vector<std::wstring>> unmarked = {
        {},
        {Mark(rig::kStartedBy, "")},
        {Mark(rig::kStartedBy, "wine")},
        {Mark(kLowerCase, rig::kWrapper)},
        {Mark(kMixedCase, rig::kWrapper)},
        {Mark(kLowerCase, rig::kWrapper), Mark(rig::kStartedBy, "wine")},
    };
    for (const auto& [name, command] :
         {std::pair{"this program", ThisProgram()}, {"the desktop probe", DesktopProbe()}}) {
        for (const std::vector<std::wstring>& marks : unmarked) {
            SCOPED_TRACE(std::string(name) + ' ' + Described(marks));
            const Ending ending = Start(command, marks);

            EXPECT_EQ(ending.exitCode, static_cast<DWORD>(EXIT_FAILURE)) << ending.output;
            EXPECT_THAT(ending.output, HasSubstr("through wine_within of tools/lib/wine.sh"));
            EXPECT_THAT(ending.output, Not(HasSubstr("StartsTheProgramsThatItMarks")));
        }
    }
}

/// Takes the loader's lock for good, and then sets `locked`.
DWORD WINAPI HoldTheLoaderLock(void* locked)
{
    using LockLoader = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
    const auto lock = reinterpret_cast<LockLoader>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock")));
    ULONG_PTR cookie = 0;
    if (lock && lock(0, nullptr, &cookie) == 0) {
        SetEvent(locked);
    }
    return WaitForSingleObject(GetCurrentThread(), INFINITE);
}

/// Set only for the program that `EndsATestWhoseHangHoldsTheLoaderLock` starts, which then has the test that hangs.
constexpr const char* kHangs = "KESTROVANE_TEST_HANGS";

// A thread that waits for good while it holds the loader's lock, as one that waits for a call while its DLLs hear of
// its end: the main thread then hangs at its next start of a thread, and the report of the hang cannot read the stack.
class HangsWithTheLoaderLock : public testing::Test {
    void TestBody() override
    {
        SetTimeLimit(1s);
        const win::UniqueHandle locked(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const win::UniqueHandle holder(CreateThread(nullptr, 0, HoldTheLoaderLock, locked.get(), 0, nullptr));
        ASSERT_EQ(WaitForMultipleObjects(2, std::array{locked.get(), holder.get()}.data(), FALSE, INFINITE),
                  WAIT_OBJECT_0);
        WaitForSingleObject(holder.get(), INFINITE);
    }
};

[[maybe_unused]] const bool hangs =
    std::getenv(kHangs) != nullptr &&
    testing::RegisterTest("TimeLimit", "HangsWithTheLoaderLock", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new HangsWithTheLoaderLock; }) != nullptr;

TEST(TimeLimit, EndsATestWhoseHangHoldsTheLoaderLock)
{
    const Ending ending =
        Start(L'"' + com::Module::Path().wstring() + L"\" --gtest_filter=TimeLimit.HangsWithTheLoaderLock",
              std::vector{Mark(rig::kStartedBy, rig::kWrapper), Mark(kHangs, "1")});

    // The code with which the entry of the test programs ends one that it reports.
    EXPECT_EQ(ending.exitCode, 70u) << ending.output;
    EXPECT_THAT(ending.output, HasSubstr("[ RUN      ] TimeLimit.HangsWithTheLoaderLock"));
    EXPECT_THAT(ending.output, HasSubstr("Out of time"));
}

} // namespace
