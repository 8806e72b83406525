#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

/// What stands for the name of an id that has none.
std::wstring NoNameFor(std::uint32_t id);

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
    /// The same for a name that a file gives, not the product's own tables.
    virtual void AddNameFromFile(std::uint32_t id, const std::wstring& name) = 0;
    virtual void RemoveName(const std::wstring& name) = 0;
    virtual bool HasName(const std::wstring& name) const = 0;
    virtual bool HasID(std::uint32_t id) const = 0;
    /// 0 for an unknown name.
    virtual std::uint32_t FindIDForName(const std::wstring& name) const = 0;
};

/// The name lookup. It is filled during start-up and only read afterwards, so it needs no lock.
///
/// The product's own names are pooled, for every instance enters the same ones; those of a file it keeps itself, for
/// the pool would keep them to the end. It keeps them in sorted arrays.
class CLookupService final : public INameLookup {
public:
    CLookupService() = default;
    // The entries point into the list.
    CLookupService(const CLookupService&) = delete;
    CLookupService& operator=(const CLookupService&) = delete;

    std::wstring GetNameForID(std::uint32_t id) const override;
    std::uint32_t GetIDForName(const std::wstring& name) const override;
    void AddName(std::uint32_t id, const std::wstring& name) override;
    void AddNameFromFile(std::uint32_t id, const std::wstring& name) override;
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
    /// Enters what is not there yet, under the id or the name; false when it entered nothing.
    bool Add(const Entry& entry);

    std::vector<Entry> m_byId;   ///< In the order of the ids, one entry for each.
    std::vector<Entry> m_byName; ///< In the order of the names, one entry for each.
    std::list<std::wstring> m_fileNames;
};
