#pragma once

#include "platform/com/Variant.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

/// Named values that are stored with the data set.
class IRepository {
public:
    virtual ~IRepository() = default;

    virtual void SetItem(std::wstring_view key, const com::Variant& value) = 0;
    virtual std::optional<com::Variant> FindItem(std::wstring_view key) const = 0;
    virtual bool IsModified() const = 0;
    virtual void ResetModified() = 0;

    /// Throws std::runtime_error when nothing is stored under the key.
    com::Variant GetItem(std::wstring_view key) const
    {
        std::optional<com::Variant> value = FindItem(key);
        if (!value) {
            throw std::runtime_error("CRepository: Item not found");
        }
        return std::move(*value);
    }
};
