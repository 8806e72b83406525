#pragma once

#include "dtm/Profibus/gsd/GsdRecords.h"

#include <optional>

/// Reads the subset of the GSD format that the DTM needs. It checks nothing against the standard: unknown lines are
/// ignored, and a value that is no number reads as 0. Of records with the same number the first one counts, of
/// keywords the last.
class CGsdParser {
public:
    explicit CGsdParser(GsdContents& contents) : m_contents(contents) {}

    /// Adds what the text says to the contents. False at the first malformed line; what came before it stays, but the
    /// empty module and the default slots are not added.
    bool Parse(std::wstring_view text);

private:
    /// A module between its header and its end.
    struct OpenModule {
        std::wstring name;
        std::wstring configuration;
        bool expectsNumber = true;
        std::int32_t extModulePrmDataLen = 0;
        UserPrmLines userPrmData = {};
    };

    bool ProcessLine(std::wstring_view line);
    bool OpenPrmText(std::wstring_view line);
    bool ReadPrmTextLine(std::wstring_view line);
    bool OpenExtUserPrmData(std::wstring_view line);
    bool ReadExtUserPrmDataLine(std::wstring_view line);
    bool ReadSlotDefinitionLine(std::wstring_view line);
    bool OpenModuleBlock(std::wstring_view line);
    bool ReadModuleLine(std::wstring_view line);
    void CloseModuleBlock();
    void ReadKeyword(std::wstring_view line);
    void Complete();

    GsdContents& m_contents;
    std::optional<CPrmText> m_prmText;
    bool m_inExtUserPrmData = false;
    CExtUserPrmData m_extUserPrmData;
    bool m_inSlotDefinition = false;
    std::optional<OpenModule> m_module;
    ModuleId m_moduleId = 0;
};
