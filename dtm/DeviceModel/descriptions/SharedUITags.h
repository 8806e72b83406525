#pragma once

#include "dtm/DeviceModel/parameters/ParameterBase.h"
#include "platform/xml/Node.h"

class CEnumeratedParameter;

/// Writes the elements that describe a control's values, in descriptions and layouts alike.
class CSharedUITags {
public:
    enum class RangeKind { Integer, FloatingPoint };

    CSharedUITags() = delete;

    /// An element has one validator; a second one replaces it.
    static void AddValidator(const xml::Node& element, RangeKind kind, std::wstring_view minimum,
                             std::wstring_view maximum);
    static void AddChoice(const xml::Node& element, std::wstring_view caption, const xml::Value& tag);
    /// One choice for each entry, in the current language.
    static void AddChoices(const xml::Node& element, const CEnumeratedParameter& parameter);
    static void AddBitEnumerator(const xml::Node& element, std::wstring_view label, std::uint32_t value,
                                 std::wstring_view tooltip, std::wstring_view status);

    /// The element's child of that name, which is appended if it is missing.
    static xml::Node ChildOf(const xml::Node& element, std::wstring_view name);
};

std::wstring EParameterKindToString(ParameterKind kind);

/// The key in the braces by which CTranslator knows it.
std::wstring InBraces(std::wstring_view key);

/// The value as a document can carry it: up to its first U+0000, and with U+FFFD for the other control characters.
std::wstring GetDocumentValue(const IDisplayable& parameter);
