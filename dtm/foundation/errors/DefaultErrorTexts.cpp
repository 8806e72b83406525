#include "dtm/foundation/errors/DefaultErrorTexts.h"

namespace {

struct ErrorText {
    ErrorCode code;
    std::wstring_view text;
};

constexpr ErrorText kTexts[] = {
    {ErrorCode::NotSpecified, L"Not specified"},
    {ErrorCode::InvalidIndex, L"Invalid index"},
    {ErrorCode::InvalidConversion, L"Invalid conversion"},
    {ErrorCode::OutOfMemory, L"Out of memory"},
    {ErrorCode::UnknownError, L"Unknown error"},
    {ErrorCode::InternalError, L"Internal implementation error"},
    {ErrorCode::InvalidStateTransition, L"Invalid state transition"},
    {ErrorCode::MissingResource, L"Missing Resource"},
    {ErrorCode::LanguageNotSupported, L"Language is not supported"},
    {ErrorCode::MissingRegistryEntry, L"Missing Registry Entry"},
    {ErrorCode::StreamError, L"Stream error"},
    {ErrorCode::InvalidKey, L"Invalid Key"},
    {ErrorCode::ItemNotFound, L"Item was not found in the collection"},
    {ErrorCode::RejectedByStateMachine, L"Operation rejected by the state machine"},
    {ErrorCode::InvalidXmlFormat, L"Invalid XML format"},
    {ErrorCode::SchemaPathNotAvailable, L"FDT schema path is not available"},
    {ErrorCode::NotInitialized, L"Class is not initialized"},
    {ErrorCode::DataSetLocked, L"DataSet is locked"},
    {ErrorCode::FunctionNotFound, L"Function not found"},
    {ErrorCode::NotSupported, L"Not supported"},
    {ErrorCode::ActiveXNotSupported, L"Function does not support an ActiveX control"},
    {ErrorCode::DocumentationNotSupported, L"Function does not support documentation"},
    {ErrorCode::ComObjectCreationFailed, L"Failed to create a COM object"},
    {ErrorCode::InvalidActiveXProgId, L"The ActiveX ProgId is not valid"},
    {ErrorCode::NoProtocols, L"No protocols available"},
    {ErrorCode::OpenViews, L"DTM has open view(s)"},
    {ErrorCode::DtmBusy, L"DTM is busy"},
    {ErrorCode::DtmNotInTopology, L"DTM is not found in the topology"},
    {ErrorCode::InterfaceNotSupported, L"Requested interface is not supported"},
    {ErrorCode::ParameterDocumentNotAccepted, L"The parameter document was not accepted"},
    {ErrorCode::InvalidCommunicationPointer, L"Invalid Communication Pointer"},
    {ErrorCode::CannotCreateObject, L"Cannot create object"},
    {ErrorCode::ThreadCreationFailed, L"Failed to create thread"},
    {ErrorCode::MissingAttribute, L"Missing attribute in XML"},
    {ErrorCode::InvalidCommunicationReference, L"Invalid communication reference"},
    {ErrorCode::InvokeIdModified, L"InvokeId was modified"},
    {ErrorCode::GitRegistrationFailed, L"Interface cannot be registered to the global interface table"},
    {ErrorCode::ComException, L"Caught COM wrapper exception"},
    {ErrorCode::StandardException, L"Caught standard C++ exception"},
    {ErrorCode::InvalidArgument, L"Invalid function argument"},
    {ErrorCode::ElementNotFound, L"Expected XML element not found"},
    {ErrorCode::TypeMismatch, L"Type mismatch"},
    {ErrorCode::UnknownType, L"Unknown type"},
    {ErrorCode::InvalidCommunicationData, L"Invalid communication data"},
    {ErrorCode::InformationNotAvailable, L"Requested information is not available"},
    {ErrorCode::ProtocolNotSupported, L"Protocol is not supported"},
    {ErrorCode::InvalidXPath, L"Invalid XPath"},
    {ErrorCode::InvalidTagCharacter, L"Tag contains an invalid character"},
    {ErrorCode::UnknownParameter, L"Unknown Parameter"},
    {ErrorCode::DataSetCannotBeLocked, L"DataSet cannot be locked"},
    {ErrorCode::DataSetCannotBeUnlocked,
     L"DataSet cannot be unlocked. Please ask the administrator to clean up the database."},
    {ErrorCode::FdtCommunicationError, L"FDT communication error"},
    {ErrorCode::Dpv1Error, L"DPV1 error code"},
    {ErrorCode::Timeout, L"Timeout"},
    {ErrorCode::ConnectionAborted, L"Connection aborted"},
    {ErrorCode::RequestDenied, L"Request denied"},
    {ErrorCode::NoResponse, L"No response available"},
    {ErrorCode::ChannelParametersNotAccepted, L"Channel parameters not accepted"},
    {ErrorCode::NoJobFound, L"No job found for request"},
    {ErrorCode::UnsupportedFdtVersion, L"Unsupported FDT version"},
    {ErrorCode::MissingFile, L"Missing File"},
    {ErrorCode::SchemaVersionError, L"Schema version error"},
    {ErrorCode::ProtocolSchemaNotFound, L"Protocol specific schema not found"},
    {ErrorCode::DeviceTypeNotSupported, L"Device type not supported"},
    {ErrorCode::ChannelScanFailed, L"Channel scan operation failed"},
    {ErrorCode::ChannelProtected, L"Channel is protected and cannot be modified"},
    {ErrorCode::NoConnection, L"No connection is established"},
    {ErrorCode::UnexpectedResponse, L"Unexpected response received"},
    {ErrorCode::InsufficientMarshaling, L"Insufficient COM marshaling"},
    {ErrorCode::UnexpectedFileContent, L"The file content is unexpected"},
    {ErrorCode::ChannelNotFound, L"The requested channel object was not found"},
    {ErrorCode::FrameCallFailed, L"Call to Frame Application returned an error or was not accepted"},
    {ErrorCode::UnknownExportedVariable, L"Unknown exported variable detected in parameters document"},
    {ErrorCode::PermissionDenied, L"Permission not granted due to user level"},
};

} // namespace

CDefaultErrorTexts& CDefaultErrorTexts::GetInstance()
{
    static CDefaultErrorTextsImpl instance;
    return instance;
}

CDefaultErrorTextsImpl::CDefaultErrorTextsImpl()
{
    for (const auto& [code, text] : kTexts) {
        AddText(code, text);
    }
}

void CDefaultErrorTextsImpl::AddText(ErrorCode code, std::wstring_view text)
{
    m_texts[code] = text;
}

std::wstring CDefaultErrorTextsImpl::GetText(ErrorCode code) const
{
    const auto found = m_texts.find(code);
    return found != m_texts.end() ? found->second : L"_not_found_";
}

const CDefaultErrorTexts& GetDefaultErrorTexts()
{
    return CDefaultErrorTexts::GetInstance();
}
