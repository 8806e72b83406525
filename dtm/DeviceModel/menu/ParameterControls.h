#pragma once

#include "platform/xml/Node.h"

class CBitEnumParameter;
class CParameterBase;
struct MenuItem;

/// Appends the control that suits the parameter and the item to a view's element, and returns it. There is none for a
/// parameter that is null, hidden or of a type without a control.
xml::Node BuildParameterControlXml(const CParameterBase* parameter, const MenuItem& item, const xml::Node& view);

xml::Node BuildImageControlXml(std::wstring_view path, const xml::Value& tag, const xml::Node& view);

/// Lists the bits in a control, with their keys in braces: all of them, or only that with the mask.
void BuildBitEnumeratorXml(const CBitEnumParameter& bits, const xml::Node& control, std::uint32_t onlyMask = 0);
