#include "dtm/foundation/xml/XMLComparer.h"

#include "platform/text/Strings.h"

#include <set>

namespace {

/// One for each attribute: its place, its name and its value.
using Entries = std::multiset<std::wstring>;

/// `path` leads from the start element, which it leaves out, down to the node.
void Walk(const xml::Node& node, const std::wstring& path, Entries& entries)
{
    const std::wstring location = path.empty() ? node.Name() : path;
    for (const xml::Node& attribute : node.Attributes()) {
        if (const std::wstring name = attribute.Name(); !text::Contains(name, L"xmlns")) {
            entries.insert(location + L"/@" + name + L'=' + attribute.GetValue());
        }
    }
    for (const xml::Node& child : node.Elements()) {
        Walk(child, path + L'/' + child.Name(), entries);
    }
}

Entries EntriesOf(const xml::Node& node)
{
    Entries entries;
    Walk(node, {}, entries);
    return entries;
}

} // namespace

bool CXMLComparer::Compare(const xml::Node& a, const xml::Node& b)
{
    return EntriesOf(a) == EntriesOf(b);
}
