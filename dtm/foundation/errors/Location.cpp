#include "dtm/foundation/errors/Location.h"

#include "platform/text/Encoding.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kOperator = "operator";
constexpr std::string_view kSeparator = "::";
// The anonymous namespace, which the code does not name, as each compiler names it.
constexpr std::string_view kGccAnonymous = "{anonymous}";
constexpr std::string_view kClangAnonymous = "(anonymous namespace)";
// Words before a parenthesis that belong to the return type, not to the name.
constexpr std::string_view kTypeWords[] = {"decltype", "__attribute__"};

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWordAt(std::string_view text, std::size_t at, std::string_view word)
{
    const std::size_t end = at + word.size();
    return text.substr(at).starts_with(word) && (at == 0 || !IsWordCharacter(text[at - 1])) &&
           (end == text.size() || !IsWordCharacter(text[end]));
}

bool EndsInTypeWord(std::string_view text)
{
    for (const std::string_view word : kTypeWords) {
        if (text.ends_with(word) && IsWordAt(text, text.size() - word.size(), word)) {
            return true;
        }
    }
    return false;
}

/// Past the symbol of an operator whose word ends at `at`: "()" is a symbol of its own, every other one runs up to
/// its parameters ("<<", "->", " bool", " new[]").
std::size_t OperatorEnd(std::string_view text, std::size_t at)
{
    if (text.substr(at).starts_with("()")) {
        return at + 2;
    }
    return std::min(text.find('(', at), text.size());
}

/// The qualified name before the first parameter list: that of the outermost function, for a lambda or a local class.
std::string_view QualifiedName(std::string_view text)
{
    std::size_t start = 0;
    int depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (depth == 0 && IsWordAt(text, at, kOperator)) {
            at = OperatorEnd(text, at + kOperator.size());
            continue;
        }
        if (depth == 0 && text.substr(at).starts_with(kClangAnonymous)) {
            at += kClangAnonymous.size();
            continue;
        }
        if (c == '(' && depth == 0 && !EndsInTypeWord(text.substr(0, at))) {
            return text.substr(start, at - start);
        }
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if ((c == ' ' || c == '*' || c == '&') && depth == 0) {
            start = at + 1;
        }
        ++at;
    }
    return text.substr(start);
}

/// A part of a qualified name: "CWorkerQueue<T>" is the class CWorkerQueue, but an operator's symbol is its name.
void AddScope(std::vector<std::string_view>& scopes, std::string_view scope)
{
    if (!scope.starts_with(kOperator)) {
        scope = scope.substr(0, scope.find('<'));
    }
    if (scope != kGccAnonymous && scope != kClangAnonymous) {
        scopes.push_back(scope);
    }
}

/// The parts between "::", without template arguments and anonymous namespaces.
std::vector<std::string_view> Scopes(std::string_view name)
{
    std::vector<std::string_view> scopes;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t at = 0; at < name.size() && !IsWordAt(name, at, kOperator); ++at) {
        if (name[at] == '<') {
            ++depth;
        } else if (name[at] == '>' && depth > 0) {
            --depth;
        } else if (depth == 0 && name.substr(at).starts_with(kSeparator)) {
            AddScope(scopes, name.substr(start, at - start));
            start = at + kSeparator.size();
            ++at;
        }
    }
    AddScope(scopes, name.substr(start));
    return scopes;
}

} // namespace

std::wstring FormatLocation(std::wstring_view function, std::wstring_view file, int line)
{
    return text::Format(L"%s (%s:%d)", function, file, line);
}

std::wstring FormatLocation(std::wstring_view function, std::source_location source)
{
    const std::wstring file = text::AfterLastOf(text::FromUtf8(source.file_name()), L"/\\");
    return FormatLocation(function, text::BeforeFirstOf(file, L"."), static_cast<int>(source.line()));
}

std::wstring FunctionNameOf(std::string_view compilerName)
{
    const std::vector<std::string_view> scopes = Scopes(QualifiedName(compilerName));
    std::string name;
    for (std::size_t i = scopes.size() > 2 ? scopes.size() - 2 : 0; i < scopes.size(); ++i) {
        name.append(name.empty() ? "" : kSeparator).append(scopes[i]);
    }
    return text::FromUtf8(name);
}

std::wstring CLocation::Function() const
{
    return m_named ? std::wstring(m_function) : FunctionNameOf(m_source.function_name());
}
