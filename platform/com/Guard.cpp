/*
 * Turns the exception being handled into an HRESULT by rethrowing it and sorting it by type,
 * leaving any description on the thread.
 */
#include "platform/com/Guard.h"

#include <new>

namespace com {

HRESULT ResultFromCurrentException() noexcept
{
    try {
        throw;
    } catch (const Error& error) {
        if (!error.Description().empty()) {
            SetErrorObject(error.Description());
        }
        return error.Code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace com
