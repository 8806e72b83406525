#include "dtm/Profibus/gsd/GsdParser.h"

#include "dtm/Profibus/gsd/GsdLines.h"
#include "dtm/Profibus/gsd/GsdText.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <utility>

using Gsd::Fold;
using Gsd::Halves;
using Gsd::Split;
using Gsd::Trim;

namespace {

/// The module that carries all process data. A slot starts with it, whatever default its line names.
constexpr ModuleId kInitialModule = 11;

bool StartsWith(std::wstring_view line, std::wstring_view word)
{
    return text::EqualsIgnoreCase(line.substr(0, word.size()), word);
}

bool Mentions(std::wstring_view line, std::wstring_view word)
{
    return text::Contains(Fold(line), Fold(word));
}

std::int32_t Decimal(std::wstring_view number)
{
    return StringToLong(number, text::kDecimal);
}

std::wstring_view Unquoted(std::wstring_view value)
{
    if (value.starts_with(L'"')) {
        value.remove_prefix(1);
    }
    if (value.ends_with(L'"')) {
        value.remove_suffix(1);
    }
    return value;
}

/// What stands between the first two double quotes, and what follows them.
std::optional<Halves> SplitAfterQuoted(std::wstring_view line)
{
    const auto opened = Split(line, L'"');
    return opened ? Split(opened->right, L'"') : std::nullopt;
}

/// The index and the value of a line such as Slot(1)=value, whose left side has to contain `opening`.
std::optional<Halves> SplitIndexed(std::wstring_view line, std::wstring_view opening)
{
    const auto assignment = Split(line, L'=');
    if (!assignment || !Mentions(assignment->left, opening)) {
        return std::nullopt;
    }
    const auto closed = Split(assignment->left, L')');
    const auto opened = closed ? Split(closed->left, L'(') : std::nullopt;
    if (!opened || opened->right.empty()) {
        return std::nullopt;
    }
    return Halves{opened->right, assignment->right};
}

/// A separator that begins the text separates nothing.
std::optional<Halves> SplitItem(std::wstring_view list, wchar_t separator)
{
    return list.starts_with(separator) ? std::nullopt : Split(list, separator);
}

/// A range such as 1-13 or a list such as 1,4,7.
std::vector<ModuleId> ReadModuleIds(std::wstring_view list)
{
    std::vector<ModuleId> ids;
    if (const auto range = SplitItem(list, L'-')) {
        const ModuleId last = Decimal(Trim(range->right));
        for (std::int64_t id = Decimal(Trim(range->left)); id <= last; ++id) {
            ids.push_back(static_cast<ModuleId>(id));
        }
        return ids;
    }
    while (!list.empty()) {
        const auto [item, rest] = SplitItem(list, L',').value_or(Halves{list, {}});
        ids.push_back(Decimal(Trim(item)));
        list = Trim(rest);
    }
    return ids;
}

/// A description such as "Name" 1 1-13. One of another form leaves the slot without a name and without modules.
CProfibusModuleSlot ReadSlot(SlotId id, std::wstring_view description)
{
    const auto named = SplitAfterQuoted(description);
    const auto modules = named ? Split(Trim(named->right), L' ') : std::nullopt;
    if (!modules) {
        return {id};
    }
    return {id, ReadModuleIds(Trim(modules->right)), std::wstring(named->left), kInitialModule};
}

/// A line such as Unsigned8 1 0-3.
bool ReadDataType(std::wstring_view line, CExtUserPrmData& record)
{
    const auto typed = Split(line, L' ');
    if (!typed) {
        return false;
    }
    const std::wstring_view values = Trim(typed->right);
    const auto [defaultText, allowedValues] = Split(values, L' ').value_or(Halves{values, values});
    record.dataType = typed->left;
    record.defaultText = defaultText;
    record.allowedValues = Trim(allowedValues);
    return true;
}

} // namespace

bool CGsdParser::Parse(std::wstring_view text)
{
    for (const std::wstring& line : Gsd::LogicalLines(text)) {
        if (!ProcessLine(line)) {
            return false;
        }
    }
    Complete();
    return true;
}

// The order of the tests lets a block of one kind open inside a block of a later kind.
bool CGsdParser::ProcessLine(std::wstring_view line)
{
    if (StartsWith(line, L"PrmText")) {
        return !m_prmText && OpenPrmText(line);
    }
    if (m_prmText) {
        return ReadPrmTextLine(line);
    }
    if (StartsWith(line, L"ExtUserPrmData")) {
        return !m_inExtUserPrmData && OpenExtUserPrmData(line);
    }
    if (m_inExtUserPrmData) {
        return ReadExtUserPrmDataLine(line);
    }
    if (StartsWith(line, L"SlotDefinition")) {
        return !std::exchange(m_inSlotDefinition, true);
    }
    if (m_inSlotDefinition) {
        return ReadSlotDefinitionLine(line);
    }
    if (StartsWith(line, L"Module")) {
        return !m_module && OpenModuleBlock(line);
    }
    if (m_module) {
        return ReadModuleLine(line);
    }
    ReadKeyword(line);
    return true;
}

bool CGsdParser::OpenPrmText(std::wstring_view line)
{
    const auto header = Split(line, L'=');
    if (header) {
        m_prmText = CPrmText{Decimal(header->right)};
    }
    return header.has_value();
}

bool CGsdParser::ReadPrmTextLine(std::wstring_view line)
{
    if (StartsWith(line, L"EndPrmText")) {
        m_contents.prmTexts.try_emplace(m_prmText->referenceNumber, *m_prmText);
        m_prmText.reset();
        return true;
    }
    const auto entry = SplitIndexed(line, L"Text (");
    if (entry) {
        m_prmText->texts.try_emplace(Gsd::LeadingNumber(entry->left, text::kDecimal), Unquoted(entry->right));
    }
    return entry.has_value();
}

bool CGsdParser::OpenExtUserPrmData(std::wstring_view line)
{
    const auto header = Split(line, L'=');
    const auto numbered = header ? Split(header->right, L' ') : std::nullopt;
    if (!numbered) {
        return false;
    }
    m_inExtUserPrmData = true;
    m_extUserPrmData.Reset();
    m_extUserPrmData.referenceNumber = Decimal(numbered->left);
    m_extUserPrmData.name = Trim(numbered->right);
    return true;
}

bool CGsdParser::ReadExtUserPrmDataLine(std::wstring_view line)
{
    const auto [key, value] = Split(line, L'=').value_or(Halves{});
    if (StartsWith(line, L"EndExtUserPrmData")) {
        m_contents.extUserPrmData.try_emplace(m_extUserPrmData.referenceNumber, m_extUserPrmData);
        m_inExtUserPrmData = false;
    } else if (key == L"Prm_Text_Ref") {
        m_extUserPrmData.textReference = Decimal(value);
    } else if (key == L"Changeable") {
        m_extUserPrmData.changeable = value;
    } else if (key == L"Visible") {
        m_extUserPrmData.visible = value;
    } else {
        return ReadDataType(line, m_extUserPrmData);
    }
    return true;
}

bool CGsdParser::ReadSlotDefinitionLine(std::wstring_view line)
{
    if (StartsWith(line, L"EndSlotDefinition")) {
        m_inSlotDefinition = false;
        return true;
    }
    const auto slot = SplitIndexed(line, L"Slot(");
    if (!slot || slot->right.empty()) {
        return false;
    }
    const SlotId id = Decimal(slot->left);
    m_contents.slots.try_emplace(id, ReadSlot(id, slot->right));
    return true;
}

bool CGsdParser::OpenModuleBlock(std::wstring_view line)
{
    const auto [name, configuration] = SplitAfterQuoted(line).value_or(Halves{{}, line});
    m_module = OpenModule{std::wstring(name), std::wstring(configuration)};
    // A module without a number line follows the one before it.
    m_moduleId = static_cast<ModuleId>(std::int64_t{m_moduleId} + 1);
    return true;
}

bool CGsdParser::ReadModuleLine(std::wstring_view line)
{
    const auto assignment = Split(line, L'=');
    if (StartsWith(line, L"EndModule")) {
        CloseModuleBlock();
    } else if (std::exchange(m_module->expectsNumber, false)) {
        m_moduleId = assignment ? m_moduleId : Gsd::LeadingNumber(line, text::kDecimal);
    } else if (StartsWith(line, L"Ext_Module_Prm_Data_Len")) {
        if (!assignment) {
            return false;
        }
        m_module->extModulePrmDataLen = Decimal(assignment->right);
    } else if (StartsWith(line, L"Ext_User_Prm_Data_Const(")) {
        if (!assignment) {
            return false;
        }
        m_module->userPrmData[std::wstring(assignment->left)] = assignment->right;
    }
    return true;
}

void CGsdParser::CloseModuleBlock()
{
    CProfibusModule record(m_module->name, m_moduleId, m_module->configuration);
    record.extModulePrmDataLen = m_module->extModulePrmDataLen;
    record.SetUserPrmData(std::move(m_module->userPrmData));
    m_contents.modules.try_emplace(m_moduleId, std::move(record));
    m_module.reset();
}

void CGsdParser::ReadKeyword(std::wstring_view line)
{
    const auto assignment = Split(line, L'=');
    if (!assignment) {
        return;
    }
    const auto [key, value] = *assignment;
    if (text::Contains(line, L"=\"")) {
        m_contents.textKeywords[Fold(key)] = Unquoted(value);
    } else if (Mentions(line, L"Ext_User_Prm_Data_Const(") || Mentions(line, L"User_Prm_Data=") ||
               Mentions(line, L"Ext_User_Prm_Data_Ref(")) {
        m_contents.userPrmData[std::wstring(key)] = value;
    } else {
        const int base = text::Contains(value, L"0x") ? text::kHexadecimal : text::kDecimal;
        m_contents.numberKeywords[Fold(key)] = Gsd::LeadingNumber(value, base);
    }
}

/// Makes sure that there is an empty module, and gives a file without slots as many as it allows modules.
void CGsdParser::Complete()
{
    std::vector<ModuleId> allModules;
    std::optional<ModuleId> emptyModule;
    for (const auto& [id, record] : m_contents.modules) {
        allModules.push_back(id);
        if (record.GetFormattedConfiguration() == L"00") {
            emptyModule = id;
        }
    }
    if (!emptyModule) {
        m_contents.modules.try_emplace(kNoModule, L"<Empty>", kNoModule, L"0x00");
        allModules.push_back(kNoModule);
    }

    if (m_contents.slots.empty()) {
        for (SlotId id = m_contents.numberKeywords[Fold(L"Max_Module")]; id > 0; --id) {
            m_contents.slots[id] = {id, allModules, L"Slot " + text::ToString(id), emptyModule.value_or(kNoModule)};
        }
    }
}
