#pragma once

#include <string_view>

namespace xml {

struct Namespace {
    std::wstring_view prefix;
    std::wstring_view uri;
};

constexpr Namespace kFdtDataTypes{L"fdt", L"x-schema:FDTDataTypesSchema.xml"};
constexpr Namespace kDtmInformation{L"dtmInfo", L"x-schema:DTMInformationSchema.xml"};
constexpr Namespace kApplicationId{L"appId", L"x-schema:FDTApplicationIdSchema.xml"};
constexpr Namespace kDtmFunctions{L"func", L"x-schema:DTMFunctionsSchema.xml"};
constexpr Namespace kOperationPhase{L"ops", L"x-schema:FDTOperationPhaseSchema.xml"};

/// The prefixes that work in every query and in every new name without being declared.
constexpr Namespace kFdtNamespaces[] = {kFdtDataTypes, kDtmInformation, kApplicationId, kDtmFunctions, kOperationPhase};

} // namespace xml
