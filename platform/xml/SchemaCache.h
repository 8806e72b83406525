#pragma once

#include "platform/com/Ptr.h"

#include <string_view>

struct IUnknown;

namespace xml {

/// A counted reference to an MSXML collection of schemas by namespace, or to none.
class SchemaCache {
public:
    static SchemaCache Create();

    explicit operator bool() const noexcept { return static_cast<bool>(m_schemas); }
    IUnknown* Raw() const noexcept { return m_schemas.Get(); }

    bool Contains(std::wstring_view namespaceUri) const;
    void Add(std::wstring_view namespaceUri, std::wstring_view path) const;

    /// Forgets the collection without releasing it, for the time when COM may no longer be called.
    void Abandon() noexcept;

private:
    com::Ptr<IUnknown> m_schemas;
};

} // namespace xml
