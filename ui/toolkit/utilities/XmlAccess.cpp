#include "ui/toolkit/utilities/XmlAccess.h"

bool SetAttributeValue(const xml::Node& node, std::wstring_view xpath, std::wstring_view name, const xml::Value& value)
{
    const xml::Node element = node.Select(xpath.empty() ? L"." : xpath);
    if (!element || !element.IsElement()) {
        return false;
    }
    element.SetAttribute(name, value);
    return true;
}

xml::Node FindByTag(const xml::Node& node, std::wstring_view elementName, std::wstring_view tag)
{
    for (const xml::Node& element : node.SelectAll(std::wstring(L".//").append(elementName))) {
        if (element.FindAttribute(L"tag") == tag) {
            return element;
        }
    }
    return nullptr;
}
