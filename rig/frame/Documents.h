#pragma once

#include <string>
#include <string_view>
#include <vector>

// The FDT documents that a frame writes and reads.
namespace rig {

inline constexpr std::wstring_view kPlanningEngineer = L"planningEngineer";
inline constexpr std::wstring_view kObserver = L"observer";
inline constexpr std::wstring_view kOperator = L"operator";

inline constexpr int kOfflineFunction = 2;
inline constexpr int kOnlineFunction = 3;
inline constexpr int kIdentifyFunction = 12;

std::wstring UserInformation(std::wstring_view userLevel);
std::wstring OperationState(std::wstring_view phase = L"notSupported");
std::wstring FunctionCall(int functionId);
/// The argument of IDtm::InitNew: the first device type of a DTM's information document.
std::wstring FirstDeviceType(std::wstring_view information);
std::wstring SystemTagList(const std::vector<std::wstring>& systemTags);

/// What a DTM asks the frame to show. The names are those of the document: "messageStop", "buttonsYesNo", "buttonNo".
struct UserMessage {
    std::wstring type;
    std::wstring title;
    std::wstring text;
    std::wstring buttons;
    std::wstring defaultButton;

    static UserMessage Parse(std::wstring_view document);
};

std::wstring UserMessageAnswer(std::wstring_view request, std::wstring_view button);

} // namespace rig
