#pragma once

#include "interfaces/HelmsgateExtensions.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Ptr.h"
#include "ui/toolkit/host/ITextResource.h"

#include <optional>

/// Asks the DTM for every text anew, so that a change of language takes effect at once. A key that has no text
/// stands for itself; the numbered texts have English ones to fall back on.
class CTextProvider final : public ITextResource {
public:
    void SetServicesEx(com::Ptr<IDTMServicesEx> services) { m_servicesEx = std::move(services); }
    void SetBaseServices(com::Ptr<IDTMBaseServices> services) { m_baseServices = std::move(services); }

    /// Nothing for a key that the DTM does not know.
    std::optional<std::wstring> LookupText(std::wstring_view key) const;
    /// For a text that may or may not be a key.
    std::wstring Translate(std::wstring_view text) const { return GetText(text); }
    std::wstring GetText(std::wstring_view key) const override;
    std::wstring GetText(unsigned number) const override;
    static std::wstring GetBuiltInText(unsigned number);

private:
    com::Ptr<IDTMServicesEx> m_servicesEx;
    com::Ptr<IDTMBaseServices> m_baseServices;
};
