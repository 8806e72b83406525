#pragma once

#include "ui/widgets/Widget.h"
#include "ui/widgets/drawing/Picture.h"

/// A list of pictures, one of which is shown, centred and scaled down to fit. Its text is "picture 1" or
/// "picture 2, inactive", and empty while it shows none.
class CImageDisplay : public CWidget {
public:
    void AddPicture(Picture picture);
    /// A bitmap resource. Throws when the module has none of that id.
    void AddPicture(HMODULE module, int id);
    /// Makes a bitmap file the only picture. One that cannot be read leaves the display empty and answers false.
    bool LoadPicture(const std::filesystem::path& path);

    int SelectedPicture() const { return m_selected; }
    /// Counts from 0; a picture that does not exist shows nothing.
    void SelectPicture(int index) { Update(m_selected, index); }
    void SetShown(bool shown) { Update(m_shown, shown); }
    /// An inactive picture is pale and grey.
    void SetActive(bool active) { Update(m_active, active); }

protected:
    void Paint(CCanvas& canvas) const override;
    std::wstring Describe() const override;
    bool IsShown() const { return m_shown; }
    bool IsActive() const { return m_active; }
    /// Null while it shows none.
    const Picture* ShownPicture() const;

private:
    std::vector<Picture> m_pictures;
    int m_selected = 0;
    bool m_shown = true;
    bool m_active = true;
};
