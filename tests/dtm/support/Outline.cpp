/*
 * Renders XML elements as one line of text through Outline and Join, which call each other down
 * the tree.
 */
#include "tests/dtm/support/Outline.h"

#include "platform/text/Encoding.h"
#include "platform/xml/Document.h"

namespace {

std::string Join(const std::vector<xml::Node>& elements)
{
    std::string line;
    for (const xml::Node& element : elements) {
        line += (line.empty() ? "" : ", ") + Outline(element);
    }
    return line;
}

} // namespace

// An element a with b='1' and children c and d gives "a b=1 (c, d)"; namespace declarations and
// text content are left out.
std::string Outline(const xml::Node& element)
{
    std::wstring head = element.Name();
    for (const xml::Node& attribute : element.Attributes()) {
        if (!attribute.Name().starts_with(L"xmlns")) {
            head += L' ' + attribute.Name() + L'=' + attribute.GetValue();
        }
    }
    const std::string children = Join(element.Elements());
    return text::ToUtf8(head) + (children.empty() ? "" : " (" + children + ")");
}

std::string Outline(std::wstring_view text, std::wstring_view xpath)
{
    return Join(xml::Document::Parse(text).SelectAll(xpath));
}
