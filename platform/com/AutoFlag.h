#pragma once

namespace com {

/// Keeps a flag raised until the end of the scope, so that a call that comes back in can tell.
/// It does not nest: the inner of two guards clears the flag for both.
class [[nodiscard]] CAutoFlag {
public:
    explicit CAutoFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    CAutoFlag(const CAutoFlag&) = delete;
    CAutoFlag& operator=(const CAutoFlag&) = delete;
    ~CAutoFlag() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace com
