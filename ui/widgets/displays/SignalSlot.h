#pragma once

#include "ui/widgets/displays/ImageDisplay.h"

/// The place of one status signal, such as "failure": an image display whose first picture is the signal's symbol.
/// Only that symbol is drawn as it is; in its stead the slot shows a frame with the signal's letter, pale while nothing
/// has been shown yet, so that a clear signal, one not read yet and the slot itself can be told apart at a glance.
/// Its text is the signal's name: "failure" while the symbol is shown, "failure, inactive" while the signal is clear
/// and "failure, not read yet" before the first picture.
class CSignalSlot : public CImageDisplay {
public:
    static constexpr int kSymbol = 0;

    void SetSignal(std::wstring_view name, std::wstring_view letter);

private:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;
    bool IsSignalled() const { return ShownPicture() && SelectedPicture() == kSymbol && IsActive(); }

    std::wstring m_name;
    std::wstring m_letter;
};
