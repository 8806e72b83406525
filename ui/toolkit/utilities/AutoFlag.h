#pragma once

/// Sets a flag for the length of a scope. It does not nest: the inner of two guards clears the flag for both.
class CAutoFlag {
public:
    explicit CAutoFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CAutoFlag() { m_flag = false; }

    CAutoFlag(const CAutoFlag&) = delete;
    CAutoFlag& operator=(const CAutoFlag&) = delete;

private:
    bool& m_flag;
};

/// Put around a control's changes to its own windows, whose notifications must not pass for the user's input.
using CBlockEvents = CAutoFlag;
