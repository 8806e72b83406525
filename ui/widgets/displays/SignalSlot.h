#pragma once

#include "ui/widgets/displays/ImageDisplay.h"

/// The place of one status signal, such as "failure": an image display that is framed while its picture is inactive
/// or not shown yet, so that the place of a blank picture can still be found. Its text is the signal's name: "failure"
/// while the picture is active, "failure, inactive" while it is not, and "failure, not read yet" before the first
/// picture.
class CSignalSlot : public CImageDisplay {
public:
    void SetName(std::wstring_view name) { m_name = name; }

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;

    std::wstring m_name;
};
