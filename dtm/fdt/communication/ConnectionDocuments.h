#pragma once

#include <string>

/// Empty when a connect answer names no usable connection.
std::wstring ExtractCommunicationReference(std::wstring_view response);

/// The provider's own request, which it sends without the help of a protocol.
std::wstring BuildAbortDocument(std::wstring_view reference);
