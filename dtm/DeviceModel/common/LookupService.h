#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Maps the names of parameters, commands and methods to their ids and back.
class INameLookup {
public:
    virtual ~INameLookup() = default;

    /// An unknown id gives a text that says so.
    virtual std::wstring GetNameForID(std::uint32_t id) const = 0;
    /// Throws CBaseException for an unknown name.
    virtual std::uint32_t GetIDForName(const std::wstring& name) const = 0;
    /// An id keeps its first name, and a name its first id.
    virtual void AddName(std::uint32_t id, const std::wstring& name) = 0;
    virtual void RemoveName(const std::wstring& name) = 0;
    virtual bool HasName(const std::wstring& name) const = 0;
    virtual bool HasID(std::uint32_t id) const = 0;
    /// 0 for an unknown name.
    virtual std::uint32_t FindIDForName(const std::wstring& name) const = 0;
};

/// The name lookup. It is filled during start-up and only read afterwards, so it needs no lock.
///
/// Its names are pooled, for every instance enters the same ones, and it keeps them in sorted arrays.
class CLookupService final : public INameLookup {
public:
    std::wstring GetNameForID(std::uint32_t id) const override;
    std::uint32_t GetIDForName(const std::wstring& name) const override;
    void AddName(std::uint32_t id, const std::wstring& name) override;
    void RemoveName(const std::wstring& name) override;
    bool HasName(const std::wstring& name) const override;
    bool HasID(std::uint32_t id) const override;
    std::uint32_t FindIDForName(const std::wstring& name) const override;

private:
    struct Entry {
        std::uint32_t id;
        const std::wstring* name;
    };

    std::vector<Entry>::const_iterator FindName(const std::wstring& name) const;
    std::vector<Entry>::const_iterator FindId(std::uint32_t id) const;

    std::vector<Entry> m_byId;   ///< In the order of the ids, one entry for each.
    std::vector<Entry> m_byName; ///< In the order of the names, one entry for each.
};
