#include "dtm/Profibus/gsd/GsdExtractor.h"

#include "dtm/Profibus/gsd/GsdParser.h"
#include "dtm/Profibus/gsd/GsdText.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

/// The number keywords that have the value 0 in a file that does not name them.
constexpr const wchar_t* kKnownKeywords[] = {
    L"FMS_supp",
    L"Redundancy",
    L"Repeater_Ctrl_Sig",
    L"24V_Pins",
    L"Master_Freeze_Mode_supp",
    L"Master_Sync_Mode_supp",
    L"Master_Fail_Safe_supp",
    L"Download_supp",
    L"Upload_supp",
    L"Act_Para_Brct_supp",
    L"Act_Param_supp",
    L"DPV1_Master",
    L"C1_Master_Read_Write_supp",
    L"Master_DPV1_Alarm_supp",
    L"Master_Extra_Alarm_SAP_supp",
    L"Isochron_Mode_Synchronised",
    L"DXB_Master_supp",
    L"X_Master_Prm_SAP_supp",
    L"Freeze_Mode_supp",
    L"Sync_Mode_supp",
    L"Auto_Baud_supp",
    L"Set_Slave_Add_supp",
    L"User_Prm_Data_Len",
    L"Modular_Station",
    L"Fail_Safe",
    L"Modul_Offset",
    L"Diag_Update_Delay",
    L"Fail_Safe_required",
    L"Jokerblock_Location",
    L"DPV1_Slave",
    L"C1_Read_Write_supp",
    L"C2_Read_Write_supp",
    L"C1_Read_Write_required",
    L"C2_Read_Write_required",
    L"Diagnostic_Alarm_supp",
    L"Process_Alarm_supp",
    L"Pull_Plug_Alarm_supp",
    L"Status_Alarm_supp",
    L"Update_Alarm_supp",
    L"Manufacturer_Specific_Alarm_supp",
    L"Extra_Alarm_SAP_supp",
    L"Alarm_Sequence_Mode_Count",
    L"Alarm_Type_Mode_supp",
    L"Diagnostic_Alarm_required",
    L"Process_Alarm_required",
    L"Pull_Plug_Alarm_required",
    L"Status_Alarm_required",
    L"Update_Alarm_required",
    L"Manufacturer_Specific_Alarm_required",
    L"WD_Base_1ms_supp",
    L"Check_Cfg_Mode",
    L"Publisher_supp",
    L"Subscriber_supp",
    L"DXB_Subscribertable_Block_Location",
    L"Isochron_Mode_supp",
    L"Isochron_Mode_required",
    L"X_Prm_SAP_supp",
    L"Max_Module",
};

template <class Map>
typename Map::mapped_type ValueOrDefault(const Map& map, const auto& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

bool CGsdExtractor::ParseFile(std::wstring_view path)
{
    m_parsed = true;
    m_contents = {};
    for (const wchar_t* keyword : kKnownKeywords) {
        m_contents.numberKeywords[Gsd::Fold(keyword)] = 0;
    }

    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    return CGsdParser(m_contents).Parse(text::FromAnsi(bytes));
}

bool CGsdExtractor::DescribesModules() const
{
    return std::ranges::any_of(m_contents.modules, [](const auto& module) { return module.first != kNoModule; });
}

std::wstring CGsdExtractor::GetKeywordText(std::wstring_view keyword) const
{
    return ValueOrDefault(m_contents.textKeywords, Gsd::Fold(keyword));
}

bool CGsdExtractor::HasKeywordText(std::wstring_view keyword) const
{
    return m_contents.textKeywords.contains(Gsd::Fold(keyword));
}

std::int32_t CGsdExtractor::GetKeywordValue(std::wstring_view keyword) const
{
    return ValueOrDefault(m_contents.numberKeywords, Gsd::Fold(keyword));
}

bool CGsdExtractor::HasKeywordValue(std::wstring_view keyword) const
{
    return m_contents.numberKeywords.contains(Gsd::Fold(keyword));
}

std::wstring CGsdExtractor::GetUserPrmDataText(std::wstring_view leftSide) const
{
    return ValueOrDefault(m_contents.userPrmData, leftSide);
}

bool CGsdExtractor::HasUserPrmDataText(std::wstring_view leftSide) const
{
    return m_contents.userPrmData.contains(leftSide);
}

void CGsdExtractor::CopySlots(SlotMap& destination) const
{
    if (m_parsed) {
        destination = m_contents.slots;
    }
}

void CGsdExtractor::CopyModules(ModuleMap& destination) const
{
    if (m_parsed) {
        destination = m_contents.modules;
    }
}
