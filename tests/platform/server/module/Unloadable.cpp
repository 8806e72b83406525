// A DLL that is linked as every server is, and uses the threading runtime and thread-local variables as they do: a
// function-local static, a call once, an exception, and variables with a first value and with a wide alignment.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

thread_local int counted = 7;
alignas(64) thread_local std::byte aligned[100];

std::once_flag once;
int unused = 0;

/// Uses the variables once more when the DLL is unloaded, as a destructor may.
struct Last {
    ~Last()
    {
        try {
            throw std::runtime_error("at unloading");
        } catch (const std::exception&) {
            ++counted;
        }
    }
} last;

} // namespace

/// The calling thread's count, which starts at 7 in each thread and then counts on; -1 for a misplaced variable.
extern "C" __declspec(dllexport) int Next()
{
    static const std::wstring name(L"Unloadable");
    ++unused;
    try {
        throw std::runtime_error("counting");
    } catch (const std::exception&) {
        if (reinterpret_cast<std::uintptr_t>(aligned) % alignof(decltype(aligned)) != 0 || aligned[99] != std::byte{}) {
            return -1;
        }
        aligned[99] = std::byte{1};
        aligned[99] = std::byte{};
        return counted++;
    }
}

namespace {

int attempts = 0;

int MadeOnTheSecondAttempt()
{
    if (++attempts == 1) {
        throw std::runtime_error("not yet");
    }
    return attempts;
}

} // namespace

/// A function-local static whose first making throws: 0 then, and the number of attempts once it is made.
extern "C" __declspec(dllexport) int Made()
{
    try {
        static const int made = MadeOnTheSecondAttempt();
        return made;
    } catch (const std::exception&) {
        return 0;
    }
}
