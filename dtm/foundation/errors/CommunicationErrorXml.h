#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

#include <string>
#include <string_view>

/// The FDT CommunicationError document. An empty error code, descriptor or root namespace is left out.
std::wstring BuildCommunicationErrorXml(CommunicationError error, std::wstring_view tag,
                                        std::wstring_view errorCode = {}, std::wstring_view descriptor = {},
                                        std::wstring_view rootNamespace = {});
