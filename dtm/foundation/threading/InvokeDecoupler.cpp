#include "dtm/foundation/threading/InvokeDecoupler.h"

#include "dtm/foundation/errors/Catch.h"
#include "platform/com/Apartment.h"
#include "platform/thread/Thread.h"

bool CInvokeDecoupler::InvokeAsync(std::unique_ptr<IDecoupledFunctionObject>&& function)
{
    if (!function) {
        return false;
    }
    const auto parcel = std::make_shared<std::unique_ptr<IDecoupledFunctionObject>>(std::move(function));
    Threading::ThreadInfo thread = Threading::TryStartThread([parcel] { ThreadProc(std::move(*parcel)); });
    if (!thread.IsValid()) {
        function = std::move(*parcel);
        return false;
    }
    thread.Close();
    return true;
}

unsigned CInvokeDecoupler::ThreadProc(std::unique_ptr<IDecoupledFunctionObject> function)
{
    const com::Apartment apartment(std::nothrow);
    CatchAndLog(L"", [&] { function->Execute(); });
    // Inside the apartment, because the object may hold interfaces.
    function.reset();
    return 0;
}
