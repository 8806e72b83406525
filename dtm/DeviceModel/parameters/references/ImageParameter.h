#pragma once

#include "dtm/DeviceModel/parameters/references/ValuelessParameter.h"

/// A picture in a view.
class CImageParameter final : public CValuelessParameter {
public:
    CImageParameter(std::wstring_view name, IVirtualMemory& memory, ParameterId id, std::wstring_view imagePath)
        : CValuelessParameter(name, memory, id, ParameterKind::Image), m_imagePath(imagePath)
    {
    }

    /// A text key, so that each language can have its own picture.
    const std::wstring& GetImagePath() const { return m_imagePath; }

private:
    const std::wstring m_imagePath;
};
