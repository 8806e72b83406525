#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using SlotId = std::int32_t;
using ModuleId = std::int32_t;

/// What an empty slot holds.
inline constexpr ModuleId kNoModule = -1;

/// Lines such as "Ext_User_Prm_Data_Const(0)=0x01,0x02": the right-hand sides by the left-hand sides as written.
using UserPrmLines = std::map<std::wstring, std::wstring, std::less<>>;

/// A slot of a modular DP slave.
struct CProfibusModuleSlot {
    SlotId slotId = 0;
    std::vector<ModuleId> possibleModuleIds = {};
    std::wstring name = {};
    ModuleId selectedModuleId = kNoModule;
};

/// A module that can be plugged into a slot.
class CProfibusModule {
public:
    CProfibusModule(std::wstring_view name, ModuleId id, std::wstring_view configuration);

    ModuleId GetId() const { return m_id; }
    const std::wstring& GetName() const { return m_name; }
    /// As the GSD file writes it, leading blanks included.
    const std::wstring& GetConfiguration() const { return m_configuration; }
    /// The configuration bytes as hexadecimal digits.
    const std::wstring& GetFormattedConfiguration() const { return m_formattedConfiguration; }

    /// The constant bytes that the module adds to the parameterisation.
    const UserPrmLines& GetUserPrmData() const { return m_userPrmData; }
    void SetUserPrmData(UserPrmLines lines) { m_userPrmData = std::move(lines); }

    /// The parameters that travel in the module's cyclic data.
    std::vector<ParameterId> processParameterIds;
    /// The DP user parameters that the module adds to the parameterisation.
    std::vector<ParameterId> userParameterIds;
    std::int32_t extModulePrmDataLen = 0;

private:
    ModuleId m_id;
    std::wstring m_name;
    std::wstring m_configuration;
    std::wstring m_formattedConfiguration;
    UserPrmLines m_userPrmData;
};

using SlotMap = std::map<SlotId, CProfibusModuleSlot>;
using ModuleMap = std::map<ModuleId, CProfibusModule>;

/// An ExtUserPrmData block: the description of one user parameter.
struct CExtUserPrmData {
    /// Prepares for the next block. What the data-type line gave stays.
    void Reset();

    std::int32_t referenceNumber = 0;
    std::wstring name; ///< With its double quotes.
    std::wstring dataType;
    std::wstring defaultText;
    std::wstring allowedValues;
    std::int32_t textReference = 0; ///< The reference number of a CPrmText.
    std::wstring changeable = L"1";
    std::wstring visible = L"1";
};

/// A PrmText block: the texts of a user parameter's values.
struct CPrmText {
    std::int32_t referenceNumber = 0;
    std::map<std::int32_t, std::wstring> texts = {};
};

/// All that is kept of a GSD file.
struct GsdContents {
    // The general keywords, by their folded names.
    std::map<std::wstring, std::wstring> textKeywords;
    std::map<std::wstring, std::int32_t> numberKeywords;

    UserPrmLines userPrmData;
    SlotMap slots;
    ModuleMap modules;
    std::map<std::int32_t, CPrmText> prmTexts;
    std::map<std::int32_t, CExtUserPrmData> extUserPrmData;
};
