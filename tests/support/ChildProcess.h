#pragma once

#include "platform/com/Handles.h"

#include <string>

#include <windows.h>

/// A program that a test started, with its first thread.
struct ChildProcess {
    win::UniqueHandle process;
    win::UniqueHandle thread;
    /// Wine starts a program of its host without a handle to it.
    bool started = false;

    explicit operator bool() const { return started; }
    /// Waits for its end, however long it takes: the test's time limit bounds it. Its exit code, or a failure when it
    /// cannot be had.
    DWORD Wait() const;
};

/// Starts `command` with `startup`, `flags` and `environment` (a block, as `ChildEnvironment` makes one, or null for
/// this process's own). The program inherits handles only when `startup` hands it its standard ones. Empty when it
/// could not be started.
ChildProcess StartChild(std::wstring command, const STARTUPINFOW& startup = {.cb = sizeof(STARTUPINFOW)},
                        DWORD flags = 0, const std::wstring* environment = nullptr);
