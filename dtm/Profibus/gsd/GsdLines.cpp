#include "dtm/Profibus/gsd/GsdLines.h"

#include "dtm/Profibus/gsd/GsdText.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace Gsd {
namespace {

std::wstring_view WithoutComment(std::wstring_view line)
{
    bool quoted = false;
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (line[position] == L'"') {
            quoted = !quoted;
        } else if (line[position] == L';' && !quoted) {
            return line.substr(0, position);
        }
    }
    return line;
}

std::wstring_view WithoutIndentation(std::wstring_view line)
{
    return line.substr(std::min(line.find_first_not_of(L"\t\f\r "), line.size()));
}

std::wstring NormalizeLine(std::wstring_view line)
{
    const auto assignment = Split(line, L'=');
    if (!assignment) {
        return std::wstring(line);
    }
    return std::wstring(Trim(assignment->left)).append(L"=").append(Trim(assignment->right));
}

} // namespace

std::vector<std::wstring> LogicalLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    std::wstring pending;
    for (const std::wstring& physical : text::Split(text::ReplaceAll(text, L"\r\n", L"\n"), L"\n")) {
        const std::wstring_view line = WithoutIndentation(WithoutComment(physical));
        const auto continued = Split(line, L'\\');
        pending += continued ? continued->left : line;
        if (!continued && !line.empty()) {
            lines.push_back(NormalizeLine(pending));
            pending.clear();
        }
    }
    return lines;
}

} // namespace Gsd
