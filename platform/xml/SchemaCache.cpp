/*
 * Keeps an MSXML schema collection behind a plain IUnknown pointer, so Contains and Add ask it for
 * the collection interface on each call. A SchemaCache that did not come from Create holds no
 * collection.
 */
#include "platform/xml/SchemaCache.h"

#include "platform/com/Variant.h"
#include "platform/xml/Msxml.h"

namespace xml {
namespace {

constexpr CLSID kSchemaCache30{0xF5078F34, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};

} // namespace

SchemaCache SchemaCache::Create()
{
    SchemaCache cache;
    cache.m_schemas = com::CreateInstance<IXMLDOMSchemaCollection>(kSchemaCache30, CLSCTX_ALL);
    return cache;
}

bool SchemaCache::Contains(std::wstring_view namespaceUri) const
{
    com::Ptr<IXMLDOMNode> schema;
    com::Check(m_schemas.As<IXMLDOMSchemaCollection>()->get(com::Bstr(namespaceUri).Get(), schema.Put()));
    return static_cast<bool>(schema);
}

void SchemaCache::Add(std::wstring_view namespaceUri, std::wstring_view path) const
{
    com::Check(m_schemas.As<IXMLDOMSchemaCollection>()->add(com::Bstr(namespaceUri).Get(), com::Variant(path).Get()));
}

void SchemaCache::Abandon() noexcept
{
    // Detach gives up the pointer without a Release, so the destructor finds nothing left to
    // release.
    std::ignore = m_schemas.Detach();
}

} // namespace xml
