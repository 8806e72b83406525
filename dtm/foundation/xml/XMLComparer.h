#pragma once

#include "platform/xml/Node.h"

/// Tells whether two element trees carry the same attributes in the same places.
/// Order, text content and namespace declarations do not count.
class CXMLComparer {
public:
    static bool Compare(const xml::Node& a, const xml::Node& b);
};
