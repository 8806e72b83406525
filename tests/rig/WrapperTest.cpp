#include "rig/common/Wrapper.h"

#include "platform/com/Handles.h"
#include "platform/com/Module.h"
#include "platform/text/Encoding.h"

#include <gmock/gmock.h>

#include <optional>

using testing::HasSubstr;
using testing::Not;

namespace {

struct Ending {
    DWORD exitCode = 0;
    std::string output;
};

/// This environment, with the wrapper's mark set to `mark` or, without one, left out.
std::wstring EnvironmentMarked(const std::optional<std::wstring>& mark)
{
    const std::wstring name = text::FromUtf8(rig::kStartedBy) + L'=';
    std::wstring block;
    const std::unique_ptr<wchar_t, decltype(&FreeEnvironmentStringsW)> strings(GetEnvironmentStringsW(),
                                                                               &FreeEnvironmentStringsW);
    for (const wchar_t* entry = strings.get(); *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (CompareStringOrdinal(entry, static_cast<int>(name.size()), name.c_str(), -1, TRUE) != CSTR_EQUAL) {
            block.append(entry).push_back(L'\0');
        }
    }
    if (mark) {
        block.append(name + *mark).push_back(L'\0');
    }
    return block + L'\0';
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

/// `command` in an environment with `mark`; what it says on either stream.
Ending Start(std::wstring command, const std::optional<std::wstring>& mark)
{
    std::wstring environment = EnvironmentMarked(mark);
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    EXPECT_TRUE(CreatePipe(&reading, &writing, &inherited, 0));
    const win::UniqueHandle output(reading);
    win::UniqueHandle input(writing);
    SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = startup.hStdError = input.get();
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                               environment.data(), nullptr, &startup, &started));
    const win::UniqueHandle process(started.hProcess);
    const win::UniqueHandle thread(started.hThread);
    // The pipe ends when the program's ends do, and no longer when ours is open.
    input.reset();

    Ending ending;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(output.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        ending.output.append(buffer, read);
    }
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &ending.exitCode);
    return ending;
}

TEST(Wrapper, StartsTheProgramsThatItMarks)
{
    const Ending ending = Start(ThisProgram(), text::FromUtf8(rig::kWrapper));

    EXPECT_EQ(ending.exitCode, 0u) << ending.output;
    EXPECT_THAT(ending.output, HasSubstr("StartsTheProgramsThatItMarks"));
}

TEST(Wrapper, IsNamedByAProgramStartedWithoutItsMark)
{
    for (const auto& [name, command] :
         {std::pair{"this program", ThisProgram()}, {"the desktop probe", DesktopProbe()}}) {
        for (const std::optional<std::wstring>& mark : {std::optional<std::wstring>(), {L""}, {L"wine"}}) {
            SCOPED_TRACE(std::string(name) +
                         (mark ? " with the mark \"" + text::ToUtf8(*mark) + '"' : " without a mark"));
            const Ending ending = Start(command, mark);

            EXPECT_EQ(ending.exitCode, static_cast<DWORD>(EXIT_FAILURE)) << ending.output;
            EXPECT_THAT(ending.output, HasSubstr("through wine_within of tools/lib/wine.sh"));
            EXPECT_THAT(ending.output, Not(HasSubstr("StartsTheProgramsThatItMarks")));
        }
    }
}

} // namespace
