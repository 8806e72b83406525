#pragma once

/// Keeps a flag raised until the end of the scope.
class [[nodiscard]] CAutoFlag {
public:
    explicit CAutoFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    CAutoFlag(const CAutoFlag&) = delete;
    CAutoFlag& operator=(const CAutoFlag&) = delete;
    ~CAutoFlag() { m_flag = false; }

private:
    bool& m_flag;
};
