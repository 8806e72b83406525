#pragma once

#include "dtm/DeviceModel/parameters/ParameterBase.h"

/// One step into an index array or a collection: an index, or the id of the parameter whose value is the index.
struct IndexEntry {
    static constexpr std::int32_t kNone = -1;

    std::int32_t number = 0;
    bool isParameter = false;
};

/// What an index array or a collection holds under one index. Where that is an array or a collection again, the index
/// reference leads further into it.
struct ParameterReference {
    std::uint32_t index = 0;
    ParameterId parameterId = 0;
    std::wstring textKey = {};
    std::wstring helpKey = {};
    ParameterKind kind = ParameterKind::Unspecified;
    IndexEntry indexReference = {};
};

using ArrayElement = ParameterReference;
using Member = ParameterReference;

std::int32_t ResolveIndexReference(const IVirtualMemory& memory, const IndexEntry& entry);

/// Follows the path from the parameter with the id for as long as it leads through arrays and collections. Null when
/// the set does not hold the id; throws when a step finds nothing.
const CParameterBase* GetParameterByReference(const IVirtualMemory& memory, ParameterId id,
                                              std::span<const IndexEntry> path);

/// Follows the reference's own index, if it has one, from the parameter that it names.
const CParameterBase& FollowReference(const ParameterReference& reference, const CParameterBase& target);
