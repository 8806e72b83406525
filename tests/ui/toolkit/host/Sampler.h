#pragma once

#include "tests/ui/toolkit/host/TestHost.h"

/// A bitmap file of a valve on a magenta ground, for as long as the object lives.
class ValvePicture {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 56;
    static constexpr COLORREF kGround = RGB(255, 0, 255);
    static constexpr COLORREF kInk = RGB(47, 111, 193);

    ValvePicture();
    ~ValvePicture();

    std::wstring Path() const { return m_path.wstring(); }

private:
    std::filesystem::path m_path;
};

/// Builds view 1 with every kind of control, and shows values in every state in it.
TestView& ShowSampler(TestHost& host);
