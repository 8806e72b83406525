#include "ui/toolkit/utilities/SatelliteCalls.h"

#include "platform/com/Bstr.h"

FetchedDescription GetParameterDescription(const com::Ptr<IParameterAccess>& access, ViewType viewType,
                                           uint32_t parameterId)
{
    LONG kind = ToWire(DescriptionKind::Other);
    com::Bstr description;
    com::Check(access->GetParameterDescription(ToWire(viewType), parameterId, &kind, description.Put()));
    return {static_cast<DescriptionKind>(kind), description.Text()};
}

std::wstring SetEngineeringValue(const com::Ptr<IParameterAccess>& access, ViewType viewType, uint32_t parameterId,
                                 std::wstring_view value)
{
    com::Bstr message;
    com::Check(access->SetEngineeringValue(ToWire(viewType), parameterId, com::Bstr(value).Get(), message.Put()));
    return message.Text();
}

bool StartMethod(const com::Ptr<IMethodInteraction>& methods, std::wstring_view progId, std::wstring_view methodName)
{
    VARIANT_BOOL started = VARIANT_FALSE;
    com::Check(methods->StartMethod(com::Bstr(progId).Get(), com::Bstr(methodName).Get(), &started));
    return started != VARIANT_FALSE;
}

bool CancelMethod(const com::Ptr<IMethodInteraction>& methods, std::wstring_view detail)
{
    VARIANT_BOOL cancelled = VARIANT_FALSE;
    com::Check(methods->CancelMethod(com::Bstr(detail).Get(), &cancelled));
    return cancelled != VARIANT_FALSE;
}

bool SetUserInput(const com::Ptr<IMethodInteraction>& methods, std::wstring_view detail)
{
    VARIANT_BOOL accepted = VARIANT_FALSE;
    com::Check(methods->SetUserInput(com::Bstr(detail).Get(), &accepted));
    return accepted != VARIANT_FALSE;
}
