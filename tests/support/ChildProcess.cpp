/*
 * Starts a program through CreateProcessW and hands its process and thread handles to owners that
 * the caller keeps.
 */
#include "tests/support/ChildProcess.h"

DWORD ChildProcess::Wait() const
{
    WaitForSingleObject(process.get(), INFINITE);
    // Stands as the answer if the call below fails and leaves it unwritten.
    DWORD exitCode = EXIT_FAILURE;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

ChildProcess StartChild(std::wstring command, const STARTUPINFOW& startup, DWORD flags, const std::wstring* environment)
{
    // CreateProcessW takes a non-const pointer, which the caller's const reference cannot give.
    STARTUPINFOW copy = startup;
    const BOOL inherit = (startup.dwFlags & STARTF_USESTDHANDLES) != 0 ? TRUE : FALSE;
    void* const block = environment ? const_cast<wchar_t*>(environment->c_str()) : nullptr;
    if (environment) {
        // Without this flag the wide block would be read as ANSI text.
        flags |= CREATE_UNICODE_ENVIRONMENT;
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, inherit, flags, block, nullptr, &copy, &started)) {
        return {};
    }
    return {win::UniqueHandle(started.hProcess), win::UniqueHandle(started.hThread), true};
}
