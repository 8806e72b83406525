#pragma once

#include <cstdint>
#include <map>
#include <string>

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
    std::map<std::uint32_t, std::wstring> m_names;
    std::map<std::wstring, std::uint32_t> m_ids;
};
