#pragma once

#include <string>
#include <string_view>

// The enumerations of the FDT documents, and their names in the schemas. Their numbers are stored and sent.

enum class CommunicationError {
    None,
    Abort,
    NoConnection,
    InvalidCommunicationReference,
    NotSupportedFeature,
    Busy,
    NoParallelServices,
    Timeout,
    NoPendingRequest,
    DtmSpecific,
    UnknownError,
    SequenceTimeExpired,
};

enum class MessageType { Exclamation, Information, Question, Stop };
enum class MessageButtons { AbortRetryIgnore, Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
/// The default button of a message.
enum class MessageButton { Abort, Retry, Ignore, Ok, Cancel, Yes, No };
/// The button that was pressed: one higher than the same MessageButton.
enum class MessageResult { NoButton, Abort, Retry, Ignore, Ok, Cancel, Yes, No };

enum class OperationPhase { NotSupported, Engineering, Commissioning, Runtime, Service };
enum class UserLevel { Observer, Operator, Maintenance, PlanningEngineer };
enum class DataSetState { Default, ValidModified, InvalidModified, AllDataLoaded };
enum class FdtVersion { Fdt12, Fdt121 };
/// The deviceGraphicState of an icon or a bitmap.
enum class DocumentCategory { Device, Diagnosis, Oem };
/// The documentClassification of a document.
enum class DocumentType { Help, TechnicalDocumentation, OrderingInformation, Miscellaneous };
/// The communicationType of a bus category.
enum class Requirement { Supported, Required };
/// The levelOfSupport of a data-set format.
enum class Scope { Full, Partial };
/// The statusFlag of a documented value.
enum class Validity { None, Ok, Warning, Error, Invalid };

enum class StandardFunction {
    None,
    AdjustSetValue,
    AssetManagement,
    AuditTrail,
    Configuration,
    Diagnosis,
    Force,
    Management,
    Observe,
    OfflineCompare,
    OfflineParameterize,
    OnlineCompare,
    OnlineParameterize,
    Identify,
    Calibration,
    MainOperation,
    NetworkManagement,
};

enum class DataType {
    None,
    Byte,
    Float,
    Double,
    Int,
    Unsigned,
    Enumerator,
    BitEnumerator,
    Index,
    Ascii,
    PackedAscii,
    Password,
    BitString,
    HexString,
    Date,
    Time,
    DateAndTime,
    Duration,
    Binary,
    Structured,
    DtmSpecific,
};

std::wstring CommunicationErrorToString(CommunicationError value);
std::wstring MessageTypeToString(MessageType value);
std::wstring MessageButtonsToString(MessageButtons value);
std::wstring MessageButtonToString(MessageButton value);
std::wstring OperationPhaseToString(OperationPhase value);
std::wstring UserLevelToString(UserLevel value);
std::wstring DataSetStateToString(DataSetState value);
std::wstring FdtVersionToString(FdtVersion value);
std::wstring DocumentCategoryToString(DocumentCategory value);
std::wstring DocumentTypeToString(DocumentType value);
std::wstring RequirementToString(Requirement value);
std::wstring ScopeToString(Scope value);
std::wstring StandardFunctionToString(StandardFunction value);
std::wstring DataTypeToString(DataType value);
std::wstring ValidityToString(Validity value);

// Case matters, and an unknown name gives the first value.
OperationPhase StringToOperationPhase(std::wstring_view name);
DataSetState StringToDataSetState(std::wstring_view name);
UserLevel StringToUserLevel(std::wstring_view name);
MessageResult StringToMessageButton(std::wstring_view name);
