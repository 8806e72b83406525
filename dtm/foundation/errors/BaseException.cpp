#include "dtm/foundation/errors/BaseException.h"

#include "dtm/foundation/errors/BaseExceptionAdapter.h"
#include "dtm/foundation/errors/DefaultErrorTexts.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/com/Guard.h"
#include "platform/com/Handles.h"
#include "platform/text/Encoding.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {

std::wstring SystemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const win::Unique<wchar_t*, LocalFree> owner(buffer);
    return length > 0 ? std::wstring(buffer, length) : std::wstring();
}

std::wstring ProgIdOf(const CLSID& classId)
{
    wchar_t* progId = nullptr;
    if (FAILED(ProgIDFromCLSID(classId, &progId))) {
        return {};
    }
    return win::UniqueTaskMemory<wchar_t>(progId).get();
}

} // namespace

// Nothing of ours calls these. In a file of their own the linker would leave them out, and their exports with them.
IBaseExceptionAdapter::IBaseExceptionAdapter() = default;
IBaseExceptionAdapter::IBaseExceptionAdapter(const IBaseExceptionAdapter&) = default;
IBaseExceptionAdapter& IBaseExceptionAdapter::operator=(const IBaseExceptionAdapter&) = default;
IBaseExceptionAdapter::~IBaseExceptionAdapter() = default;

CBaseException::CBaseException(const CLocation& location, std::wstring_view message, std::wstring_view details)
    : m_callStack(location.Text()), m_details(details), m_message(message), m_isSet(true)
{
}

CBaseException::CBaseException(const CLocation& location, ErrorCode code, std::wstring_view details)
    : m_callStack(location.Text()), m_details(details), m_code(code), m_isSet(true)
{
}

CBaseException::CBaseException(const CLocation& location, ErrorCode code, ComAnswer answer)
    : CBaseException(location, code, text::ToString(answer.result))
{
    m_comAnswer = answer.result;
}

CBaseException::CBaseException(const CLocation& location, std::wstring_view details, Win32Error error)
    : CBaseException(location, SystemMessage(error.number), details)
{
}

CBaseException::CBaseException(const CLocation& location, const com::Error& error)
    : CBaseException(location, ErrorCode::ComException, FormatComError(error))
{
}

CBaseException::CBaseException(const CLocation& location, const std::exception& error)
    : CBaseException(location, ErrorCode::StandardException, text::FromAnsi(error.what()))
{
}

CBaseException::CBaseException(const CLocation& location, const CBaseException& inner) : CBaseException(inner)
{
    AddLocation(location);
}

CBaseException::CBaseException(const CLocation& location, const IBaseExceptionAdapter& adapter)
    : CBaseException(location, ErrorCode{adapter.GetErrorCode()}, adapter.GetDescription())
{
    m_callStack += L'\n';
}

std::wstring CBaseException::GetMessageText() const
{
    if (m_code == ErrorCode::NotSpecified) {
        return m_message;
    }
    const std::wstring key = GetErrorTextKey();
    return GetLanguageSupport().HasText(key) ? GetLanguageText(key) : GetDefaultErrorTexts().GetText(m_code);
}

void CBaseException::Rethrow(const CLocation& location)
{
    AddLocation(location);
    throw *this;
}

std::wstring CBaseException::GetErrorTextKey() const
{
    return GetLanguageSupport().GetErrorTextKey(m_code);
}

void CBaseException::AddLocation(const CLocation& location)
{
    m_callStack = location.Text() + L'\n' + m_callStack;
}

std::wstring CBaseException::Format(std::wstring_view pattern) const
{
    std::wstring result = text::ReplaceFirst(pattern, L"%m", GetMessageText());
    result = text::ReplaceFirst(result, L"%d", m_details);
    return text::ReplaceFirst(result, L"%s", m_callStack);
}

HRESULT CBaseException::SetComErrorInfo(const CLSID& classId, const IID& interfaceId) const noexcept
{
    com::Guard([&] { com::SetErrorObject(GetMessageText(), ProgIdOf(classId), interfaceId); });
    return ResultOf(m_code);
}

HRESULT ResultOf(ErrorCode code) noexcept
{
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, static_cast<std::uint16_t>(code));
}

std::wstring FormatComError(const com::Error& error)
{
    return text::Format(L"Report:\nDescription: %s\nError Message: %s\nSource: %s\n", error.Description(),
                        error.Message(), error.Source());
}
