#pragma once

#include <cstdint>

class CStreamWrapper;

/// The versions of the project stream, each named after what it added.
enum class StorageVersion : std::uint32_t {
    NoHeader = 0,
    Header = 1,
    DataSetState = 2,
    ModifiedInDevice = 3,
    Repository = 4,
    Current = Repository,
};

/// The beginning of the project stream: an identifier, the version and the number of items.
class CStorageHeader {
public:
    /// Always in the current version.
    void Write(CStreamWrapper& stream);
    /// A stream that does not begin with the identifier has no header, and is left where it was.
    void Read(CStreamWrapper& stream);

    StorageVersion GetVersion() const { return m_version; }
    std::uint32_t GetItemCount() const { return m_itemCount; }
    void SetItemCount(std::uint32_t count) { m_itemCount = count; }

private:
    StorageVersion m_version = StorageVersion::Current;
    std::uint32_t m_itemCount = 0;
};
