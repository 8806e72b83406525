#pragma once

#include "dtm/fdt/documents/DocumentHolder.h"
#include "dtm/fdt/functions/FunctionManager.h"

#include <map>

/// The function manager of one DTM instance. It belongs to the frame's thread.
class CFunctionManagerImpl final : public CFunctionManager {
public:
    void Initialize(const IDTMStatus& status, IDTMNotification& notification, IUIManager& uiManager,
                    IDTMBaseCallback* callback) override;

    std::wstring FindActiveXClassId(std::wstring_view functionCall) const override;
    std::wstring FindActiveXProgId(std::wstring_view functionCall) const override;
    void ExecuteFunction(std::wstring_view invokeId, std::wstring_view functionCall) override;
    OperationPhase GetOperationPhase(std::wstring_view operationState) const override;
    void UpdateFunctionStatus(OperationPhase phase) override;
    void RegisterFunction(std::unique_ptr<IFunction> function) override;
    void RemoveFunction(long id) override;

    std::wstring GetXML(std::wstring_view operationState) override;
    void LoadTemplate(std::wstring_view text) override;
    void LoadTemplateFromFile(std::wstring_view path) override;
    xml::Document GetDocument() const override { return m_holder.Get(); }

    void CheckFunctionAvailable(long id, bool printing) const override;
    std::wstring GetFunctionCall(long id, bool checkAvailable, OperationPhase phase = OperationPhase::NotSupported,
                                 StandardFunction applicationId = StandardFunction::None) const override;
    std::wstring GetPrintFunctionCall(long id, bool checkPrintable, OperationPhase phase = OperationPhase::NotSupported,
                                      StandardFunction applicationId = StandardFunction::None) const override;

    CFunctionBase& AddApplicationFunction(long id, std::wstring_view name, FunctionAvailability availability,
                                          bool printable) override;
    CFunctionActiveX& AddActiveXApplicationFunction(long id, std::wstring_view name, std::wstring_view progId,
                                                    FunctionAvailability availability, bool printable) override;
    CFunctionActiveX& AddStandardFunction(long id, StandardFunction applicationId, std::wstring_view progId,
                                          FunctionAvailability availability, bool printable) override;
    void SetDefaultFunction(long id) override;

    /// 0 for a call that names no function.
    static long GetFunctionId(std::wstring_view functionCall);

private:
    template <class Function, class... Arguments>
    Function& Create(FunctionAvailability availability, Arguments&&... arguments);

    xml::Node FunctionList() const;
    IFunction* FindFunction(long id) const;
    void ExecuteInProduct(long id, std::wstring_view invokeId);

    std::map<long, std::unique_ptr<IFunction>> m_functions;
    CDocumentHolder m_holder;
    IDTMNotification* m_notification = nullptr;
    const IDTMStatus* m_status = nullptr;
    IDTMBaseCallback* m_callback = nullptr;
    IUIManager* m_uiManager = nullptr;
};
