#pragma once

#include "dtm/Profibus/bmcp/IBMCPPart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CGsdExtractor;
class CPrimitiveParameter;
class CSetWithImages;
class IProfibusModuleManager;

/// The parameterisation data: a head, the values of the DP user parameters, and the constants of the selected modules.
/// The head is kept as the frame hands it back; the values live in the user-parameter set. That set is no data set of
/// the two and has no owner: this part alone sets its values, so it holds the set with its images.
class CBMCPPart2 final : public IBMCPPart {
public:
    CBMCPPart2(const CGsdExtractor& gsd, CSetWithImages& userParameters);

    /// Without a module manager there is no user data.
    void SetModuleManager(const IProfibusModuleManager* modules) { m_modules = modules; }

    /// Throws CBaseException, and changes nothing, for a text that is not valid.
    void ReadBMCPPart(std::wstring_view text) override;
    /// Throws CBaseException for a user parameter that the set does not hold.
    std::wstring WriteBMCPPart() const override;
    /// A text is valid when it has a whole head and a whole value for every user parameter, and an entry would take
    /// each value: the DTM passes on as its own only what it would take from the user.
    bool IsValidBMCP(std::wstring_view text) const override;
    /// Why an entry would refuse a value that the text brings, naming the parameter; nothing when it would take them
    /// all, or when the text holds no whole values.
    std::optional<std::wstring> RefusalOfValues(std::wstring_view text) const;
    /// Whether the head of a text names another device than the GSD file's. One without a whole head names none: it
    /// is not valid.
    bool NamesAnotherDevice(std::wstring_view text) const;

private:
    struct Assignment {
        const CPrimitiveParameter* parameter;
        std::vector<std::uint8_t> bytes; ///< In stored order.
    };

    std::vector<const CPrimitiveParameter*> GetUserParameters() const;
    std::wstring EncodeUserData() const;
    std::vector<Assignment> Decode(std::wstring_view text) const;
    void SetUserParametersValue(std::wstring_view text);

    CSetWithImages& m_userParameters;
    const std::uint16_t m_ident;
    const IProfibusModuleManager* m_modules = nullptr;
    std::wstring m_head; ///< Without its length word.
};
