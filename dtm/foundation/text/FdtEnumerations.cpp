#include "dtm/foundation/text/FdtEnumerations.h"

#include "dtm/foundation/text/EnumNames.h"

namespace {

constexpr EnumName<CommunicationError> kCommunicationErrors[] = {
    {CommunicationError::Abort, L"abort"},
    {CommunicationError::NoConnection, L"noConnection"},
    {CommunicationError::InvalidCommunicationReference, L"invalidCommunicationReference"},
    {CommunicationError::NotSupportedFeature, L"notSupportedFeature"},
    {CommunicationError::Busy, L"busy"},
    {CommunicationError::NoParallelServices, L"noParallelServices"},
    {CommunicationError::Timeout, L"timeout"},
    {CommunicationError::NoPendingRequest, L"noPendingRequest"},
    {CommunicationError::DtmSpecific, L"dtmSpecific"},
    {CommunicationError::UnknownError, L"unknownError"},
    {CommunicationError::SequenceTimeExpired, L"sequenceTimeExpired"},
};

constexpr EnumName<MessageType> kMessageTypes[] = {
    {MessageType::Exclamation, L"messageExclamation"},
    {MessageType::Information, L"messageInformation"},
    {MessageType::Question, L"messageQuestion"},
    {MessageType::Stop, L"messageStop"},
};

constexpr EnumName<MessageButtons> kButtonSets[] = {
    {MessageButtons::AbortRetryIgnore, L"buttonsAbortRetryIgnore"},
    {MessageButtons::Ok, L"buttonsOk"},
    {MessageButtons::OkCancel, L"buttonsOkCancel"},
    {MessageButtons::RetryCancel, L"buttonsRetryCancel"},
    {MessageButtons::YesNo, L"buttonsYesNo"},
    {MessageButtons::YesNoCancel, L"buttonsYesNoCancel"},
};

constexpr EnumName<MessageButton> kButtons[] = {
    {MessageButton::Abort, L"buttonAbort"},   {MessageButton::Retry, L"buttonRetry"},
    {MessageButton::Ignore, L"buttonIgnore"}, {MessageButton::Ok, L"buttonOk"},
    {MessageButton::Cancel, L"buttonCancel"}, {MessageButton::Yes, L"buttonYes"},
    {MessageButton::No, L"buttonNo"},
};

constexpr EnumName<MessageResult> kMessageResults[] = {
    {MessageResult::NoButton, L"nobutton"}, {MessageResult::Abort, L"buttonAbort"},
    {MessageResult::Retry, L"buttonRetry"}, {MessageResult::Ignore, L"buttonIgnore"},
    {MessageResult::Ok, L"buttonOk"},       {MessageResult::Cancel, L"buttonCancel"},
    {MessageResult::Yes, L"buttonYes"},     {MessageResult::No, L"buttonNo"},
};

constexpr EnumName<OperationPhase> kOperationPhases[] = {
    {OperationPhase::NotSupported, L"notSupported"},
    {OperationPhase::Engineering, L"engineering"},
    {OperationPhase::Commissioning, L"commissioning"},
    {OperationPhase::Runtime, L"runtime"},
    {OperationPhase::Service, L"service"},
};

constexpr EnumName<UserLevel> kUserLevels[] = {
    {UserLevel::Observer, L"observer"},
    {UserLevel::Operator, L"operator"},
    {UserLevel::Maintenance, L"maintenance"},
    {UserLevel::PlanningEngineer, L"planningEngineer"},
};

constexpr EnumName<DataSetState> kDataSetStates[] = {
    {DataSetState::Default, L"default"},
    {DataSetState::ValidModified, L"validModified"},
    {DataSetState::InvalidModified, L"invalidModified"},
    {DataSetState::AllDataLoaded, L"allDataLoaded"},
};

constexpr EnumName<FdtVersion> kFdtVersions[] = {
    {FdtVersion::Fdt12, L"Fdt 1.2"},
    {FdtVersion::Fdt121, L"Fdt 1.2.1"},
};

constexpr EnumName<DocumentCategory> kDocumentCategories[] = {
    {DocumentCategory::Device, L"device"},
    {DocumentCategory::Diagnosis, L"diagnosis"},
    {DocumentCategory::Oem, L"oem"},
};

constexpr EnumName<DocumentType> kDocumentTypes[] = {
    {DocumentType::Help, L"help"},
    {DocumentType::TechnicalDocumentation, L"technicalDocumentation"},
    {DocumentType::OrderingInformation, L"orderingInformation"},
    {DocumentType::Miscellaneous, L"miscellaneous"},
};

constexpr EnumName<Requirement> kRequirements[] = {
    {Requirement::Supported, L"supported"},
    {Requirement::Required, L"required"},
};

constexpr EnumName<Scope> kScopes[] = {
    {Scope::Full, L"full"},
    {Scope::Partial, L"partial"},
};

constexpr EnumName<StandardFunction> kStandardFunctions[] = {
    {StandardFunction::AdjustSetValue, L"fdtAdjustSetValue"},
    {StandardFunction::AssetManagement, L"fdtAssetManagement"},
    {StandardFunction::AuditTrail, L"fdtAuditTrail"},
    {StandardFunction::Configuration, L"fdtConfiguration"},
    {StandardFunction::Diagnosis, L"fdtDiagnosis"},
    {StandardFunction::Force, L"fdtForce"},
    {StandardFunction::Management, L"fdtManagement"},
    {StandardFunction::Observe, L"fdtObserve"},
    {StandardFunction::OfflineCompare, L"fdtOfflineCompare"},
    {StandardFunction::OfflineParameterize, L"fdtOfflineParameterize"},
    {StandardFunction::OnlineCompare, L"fdtOnlineCompare"},
    {StandardFunction::OnlineParameterize, L"fdtOnlineParameterize"},
    {StandardFunction::Identify, L"fdtIdentify"},
    {StandardFunction::Calibration, L"fdtCalibration"},
    {StandardFunction::MainOperation, L"fdtMainOperation"},
    {StandardFunction::NetworkManagement, L"fdtNetworkManagement"},
};

constexpr EnumName<DataType> kDataTypes[] = {
    {DataType::Byte, L"byte"},
    {DataType::Float, L"float"},
    {DataType::Double, L"double"},
    {DataType::Int, L"int"},
    {DataType::Unsigned, L"unsigned"},
    {DataType::Enumerator, L"enumerator"},
    {DataType::BitEnumerator, L"bitEnumerator"},
    {DataType::Index, L"index"},
    {DataType::Ascii, L"ascii"},
    {DataType::PackedAscii, L"packedAscii"},
    {DataType::Password, L"password"},
    {DataType::BitString, L"bitString"},
    {DataType::HexString, L"hexString"},
    {DataType::Date, L"date"},
    {DataType::Time, L"time"},
    {DataType::DateAndTime, L"dateAndTime"},
    {DataType::Duration, L"duration"},
    {DataType::Binary, L"binary"},
    {DataType::Structured, L"structured"},
    {DataType::DtmSpecific, L"dtmSpecific"},
};

constexpr EnumName<Validity> kValidities[] = {
    {Validity::Ok, L"ok"},
    {Validity::Warning, L"warning"},
    {Validity::Error, L"error"},
    {Validity::Invalid, L"invalid"},
};

} // namespace

std::wstring CommunicationErrorToString(CommunicationError value)
{
    return NameOf(kCommunicationErrors, value);
}

std::wstring MessageTypeToString(MessageType value)
{
    return NameOf(kMessageTypes, value, MessageType::Information);
}

std::wstring MessageButtonsToString(MessageButtons value)
{
    return NameOf(kButtonSets, value, MessageButtons::Ok);
}

std::wstring MessageButtonToString(MessageButton value)
{
    return NameOf(kButtons, value);
}

std::wstring OperationPhaseToString(OperationPhase value)
{
    return NameOf(kOperationPhases, value, OperationPhase::NotSupported);
}

std::wstring UserLevelToString(UserLevel value)
{
    return NameOf(kUserLevels, value, UserLevel::Observer);
}

std::wstring DataSetStateToString(DataSetState value)
{
    return NameOf(kDataSetStates, value, DataSetState::Default);
}

std::wstring FdtVersionToString(FdtVersion value)
{
    return NameOf(kFdtVersions, value, FdtVersion::Fdt12);
}

std::wstring DocumentCategoryToString(DocumentCategory value)
{
    return NameOf(kDocumentCategories, value);
}

std::wstring DocumentTypeToString(DocumentType value)
{
    return NameOf(kDocumentTypes, value);
}

std::wstring RequirementToString(Requirement value)
{
    return NameOf(kRequirements, value);
}

std::wstring ScopeToString(Scope value)
{
    return NameOf(kScopes, value);
}

std::wstring StandardFunctionToString(StandardFunction value)
{
    return NameOf(kStandardFunctions, value);
}

std::wstring DataTypeToString(DataType value)
{
    return NameOf(kDataTypes, value);
}

std::wstring ValidityToString(Validity value)
{
    return NameOf(kValidities, value);
}

OperationPhase StringToOperationPhase(std::wstring_view name)
{
    return ValueOf(kOperationPhases, name);
}

DataSetState StringToDataSetState(std::wstring_view name)
{
    return ValueOf(kDataSetStates, name);
}

UserLevel StringToUserLevel(std::wstring_view name)
{
    return ValueOf(kUserLevels, name);
}

MessageResult StringToMessageButton(std::wstring_view name)
{
    return ValueOf(kMessageResults, name);
}
