#pragma once

#include "platform/xml/Node.h"

/// Puts the current language into documents that are made from templates.
class CTranslator {
public:
    /// Every attribute of the node's document with the value "{key}" gets the text of that key.
    static void TranslateAttributeValues(const xml::Node& node);
};
