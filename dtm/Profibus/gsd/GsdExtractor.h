#pragma once

#include "dtm/Profibus/gsd/GsdRecords.h"

/// The device's GSD file, as far as the DTM needs it. It is filled during the set-up and only read afterwards.
class CGsdExtractor {
public:
    /// Replaces all that was read before. False when the file cannot be opened or has a malformed line; what stood
    /// before that line is kept.
    bool ParseFile(std::wstring_view path);

    // The general keywords, in any letter case: those with a quoted value, and those with a number.
    // One that is missing reads as empty or as 0.
    std::wstring GetKeywordText(std::wstring_view keyword) const;
    bool HasKeywordText(std::wstring_view keyword) const;
    std::int32_t GetKeywordValue(std::wstring_view keyword) const;
    bool HasKeywordValue(std::wstring_view keyword) const;

    // The user-parameter lines outside modules, by their left-hand side exactly as it is written.
    std::wstring GetUserPrmDataText(std::wstring_view leftSide) const;
    bool HasUserPrmDataText(std::wstring_view leftSide) const;

    /// Whether the file describes a module of its own, beside the empty one that stands in for none.
    bool DescribesModules() const;

    /// These two replace the destination's records, but do nothing before the first ParseFile.
    void CopySlots(SlotMap& destination) const;
    void CopyModules(ModuleMap& destination) const;

private:
    GsdContents m_contents;
    bool m_parsed = false;
};
