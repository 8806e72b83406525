#pragma once

#include "dtm/fdt/functions/FunctionActiveX.h"
#include "platform/xml/Document.h"

#include <memory>

class IDTMBaseCallback;

/// The functions of a DTM and the document that lists them for the frame. A `functionCall` and an `operationState`
/// are the frame's documents of those names.
class CFunctionManager {
public:
    virtual ~CFunctionManager() = default;

    /// Starts with a document without functions. The callback may be null.
    virtual void Initialize(const IDTMStatus& status, IDTMNotification& notification, IUIManager& uiManager,
                            IDTMBaseCallback* callback) = 0;

    /// Without braces.
    virtual std::wstring FindActiveXClassId(std::wstring_view functionCall) const = 0;
    virtual std::wstring FindActiveXProgId(std::wstring_view functionCall) const = 0;
    /// Runs a function that has no user interface and was enabled in the last document that the frame asked for.
    virtual void ExecuteFunction(std::wstring_view invokeId, std::wstring_view functionCall) = 0;
    virtual OperationPhase GetOperationPhase(std::wstring_view operationState) const = 0;
    virtual void UpdateFunctionStatus(OperationPhase phase) = 0;
    /// Throws InvalidKey when its id is taken.
    virtual void RegisterFunction(std::unique_ptr<IFunction> function) = 0;
    /// Takes the function out of the manager and out of the document, as if it had never been added.
    virtual void RemoveFunction(long id) = 0;

    /// The document with the present status of every function, as the product has adjusted it.
    virtual std::wstring GetXML(std::wstring_view operationState) = 0;
    virtual void LoadTemplate(std::wstring_view text) = 0;
    virtual void LoadTemplateFromFile(std::wstring_view path) = 0;
    virtual xml::Document GetDocument() const = 0;

    /// Throws FunctionNotFound unless the document shows the function as enabled or, with `printing`, as printable.
    virtual void CheckFunctionAvailable(long id, bool printing) const = 0;
    virtual std::wstring GetFunctionCall(long id, bool checkAvailable,
                                         OperationPhase phase = OperationPhase::NotSupported,
                                         StandardFunction applicationId = StandardFunction::None) const = 0;
    virtual std::wstring GetPrintFunctionCall(long id, bool checkPrintable,
                                              OperationPhase phase = OperationPhase::NotSupported,
                                              StandardFunction applicationId = StandardFunction::None) const = 0;

    // These register a function and list it in the document. The name is a language key.
    virtual CFunctionBase& AddApplicationFunction(long id, std::wstring_view name, FunctionAvailability availability,
                                                  bool printable) = 0;
    virtual CFunctionActiveX& AddActiveXApplicationFunction(long id, std::wstring_view name, std::wstring_view progId,
                                                            FunctionAvailability availability, bool printable) = 0;
    virtual CFunctionActiveX& AddStandardFunction(long id, StandardFunction applicationId, std::wstring_view progId,
                                                  FunctionAvailability availability, bool printable) = 0;
    virtual void SetDefaultFunction(long id) = 0;
};
