/*
 * Keeps a list of pictures and paints the selected one in the middle of the box. Paint and
 * Describe both go through ShownPicture, which answers null while the display is hidden or the
 * index has no picture, so an index may be selected before its picture is added.
 */
#include "ui/widgets/displays/ImageDisplay.h"

#include "platform/com/Error.h"
#include "ui/widgets/drawing/Canvas.h"

void CImageDisplay::AddPicture(Picture picture)
{
    m_pictures.push_back(std::move(picture));
    Invalidate();
}

void CImageDisplay::AddPicture(HMODULE module, int id)
{
    std::optional<Picture> picture = Picture::FromResource(module, id);
    if (!picture) {
        throw com::Error(HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
    }
    AddPicture(std::move(*picture));
}

bool CImageDisplay::LoadPicture(const std::filesystem::path& path)
{
    // The old pictures go before the file is read, so a failure leaves none of them behind.
    m_pictures.clear();
    m_selected = 0;
    if (std::optional<Picture> picture = Picture::FromFile(path)) {
        m_pictures.push_back(std::move(*picture));
    }
    Invalidate();
    return !m_pictures.empty();
}

void CImageDisplay::Paint(CCanvas& canvas) const
{
    constexpr double kInactiveOpacity = 0.35;

    if (const Picture* shown = ShownPicture()) {
        const win::Box bounds = canvas.Bounds();
        const Picture fitted = shown->FittedInto({bounds.width, bounds.height});
        const POINT corner{(bounds.width - fitted.width) / 2, (bounds.height - fitted.height) / 2};
        canvas.Draw(m_active ? fitted : fitted.Greyed(), corner, m_active ? 1 : kInactiveOpacity);
    }
}

std::wstring CImageDisplay::Describe() const
{
    return ShownPicture() ? L"picture " + std::to_wstring(m_selected) + (m_active ? L"" : L", inactive") : L"";
}

// The pointer leads into m_pictures, so it holds until the list next changes.
const Picture* CImageDisplay::ShownPicture() const
{
    const bool exists = m_selected >= 0 && m_selected < std::ssize(m_pictures);
    return m_shown && exists ? &m_pictures[static_cast<size_t>(m_selected)] : nullptr;
}
