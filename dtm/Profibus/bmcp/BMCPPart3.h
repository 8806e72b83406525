#pragma once

#include "dtm/Profibus/bmcp/IBMCPPart.h"

class IProfibusModuleManager;

/// The configuration data: the configuration bytes of the selected modules.
class CBMCPPart3 final : public IBMCPPart {
public:
    /// Without a module manager there are no configuration bytes.
    void SetModuleManager(const IProfibusModuleManager* modules) { m_modules = modules; }

    /// The module selection is the DTM's to make, so the frame's copy of it changes nothing.
    void ReadBMCPPart(std::wstring_view) override {}
    std::wstring WriteBMCPPart() const override;
    bool IsValidBMCP(std::wstring_view) const override { return true; }

private:
    const IProfibusModuleManager* m_modules = nullptr;
};
