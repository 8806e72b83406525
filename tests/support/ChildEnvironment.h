#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

/// This process's environment, for a test program that it starts, as a block for `CreateProcessW`: without GoogleTest's
/// settings, such as the division of the tests among the processes of a lane, so that the program runs just the tests
/// that its command line names; without the entries for which `drop` answers true; and with `entries` (each
/// `name=value`) at the end.
std::wstring ChildEnvironment(std::span<const std::wstring> entries,
                              const std::function<bool(std::wstring_view entry)>& drop = {});
