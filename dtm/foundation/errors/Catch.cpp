#include "dtm/foundation/errors/Catch.h"

#include "dtm/foundation/errors/BaseExceptionAdapter.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/com/Guard.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

namespace {

struct Record {
    std::wstring location;
    std::wstring message;
    std::wstring details;
};

Record RecordOf(const CBaseException& exception)
{
    return {exception.GetCallStack(), exception.GetMessageText(), exception.GetDetails()};
}

Record RecordOfCurrent(const CLocation& location)
{
    try {
        throw;
    } catch (const CBaseException& exception) {
        return RecordOf(exception);
    } catch (const com::Error& error) {
        return {location.Text(), L"COM exception", FormatComError(error)};
    } catch (const std::wstring& message) {
        return {location.Text(), message};
    } catch (const std::exception& error) {
        return {location.Text(), L"C++ Exception", text::FromAnsi(error.what())};
    } catch (const IBaseExceptionAdapter& adapter) {
        return {adapter.GetLocation(),
                L"IBaseExceptionAdapter Exception, ErrorCode=" + text::ToString(adapter.GetErrorCode()),
                adapter.GetDescription()};
    } catch (...) {
        return {location.Text(), L"Unhandled Exception"};
    }
}

bool Write(const Record& record, std::wstring_view logger)
{
    return GetLogger().Log(LogLevel::Error, logger, record.location, record.message, record.details);
}

} // namespace

CBaseException CurrentException(const CLocation& location)
{
    try {
        throw;
    } catch (const CBaseException& exception) {
        return {location, exception};
    } catch (const com::Error& error) {
        return {location, error};
    } catch (const std::wstring& message) {
        return {location, message};
    } catch (const std::exception& error) {
        return {location, error};
    } catch (const IBaseExceptionAdapter& adapter) {
        return {location, adapter};
    } catch (...) {
        return {location, ErrorCode::UnknownError};
    }
}

void RethrowCurrent(const CLocation& location)
{
    throw CurrentException(location);
}

void LogException(const CBaseException& exception, std::wstring_view logger) noexcept
{
    com::GuardOr(false, [&] { return Write(RecordOf(exception), logger); });
}

void LogCurrentException(const CLocation& location, std::wstring_view logger) noexcept
{
    com::GuardOr(false, [&] { return Write(RecordOfCurrent(location), logger); });
}
