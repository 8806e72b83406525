#pragma once

#include "dtm/DeviceModel/documentation/DMDocumentation.h"

#include <map>
#include <optional>
#include <string>

class CDocumentation;
class COfflineSetOwner;
class COnlineSetOwner;
class ICommonServices;
class ICommunication;
class IDTMHost;
class IUIService;
class IVirtualMemory;

/// Produces the printable documentation of the DTM's functions. A function is documented by a text that a user
/// interface has handed over, or else by the views of its user interface, or else by sections of parameters.
///
/// Whatever is registered keeps its first registration. The service takes no lock of its own.
class CDocumentationService {
public:
    using FunctionId = std::int32_t;

    /// A documentation reads the set that it documents through its owner, whole in one hold.
    CDocumentationService(ICommonServices& services, COfflineSetOwner& offlineSet, COnlineSetOwner& onlineSet,
                          IDTMHost& dtm, ICommunication& communication);

    /// Not owned.
    void SetUIService(IUIService* ui) { m_ui = ui; }

    /// Asks the frame to print the function, if it is printable. A failure is only logged.
    void RequestPrint(FunctionId function) const;

    bool RegisterUserDocumentation(FunctionId function, std::wstring_view text);
    bool UnregisterUserDocumentation(FunctionId function);

    /// The title is that of section 0. An empty name stands for the name and the version of the device type.
    bool RegisterFunctionDocumentation(FunctionId function, std::wstring_view name, std::wstring_view title);
    bool RegisterUserInterfaceDocumentation(FunctionId function, std::int32_t viewType, std::wstring_view name,
                                            std::wstring_view title);

    // These answer false for a function that is not registered.
    bool AddDocumentationSection(SectionId section, std::wstring_view title, FunctionId function);
    bool RemoveDocumentationSection(SectionId section, FunctionId function);
    /// True also when there is no such section.
    bool AddSectionParameter(ParameterId id, FunctionId function, SectionId section);
    bool RemoveSectionParameter(ParameterId id, FunctionId function, SectionId section);
    bool SetDefaultSectionTitle(std::wstring_view title, FunctionId function);

    /// The empty text for a function without documentation, and after a failure, which is shown in the frame.
    std::wstring GetDocumentation(FunctionId function, bool uploadBeforePrinting) const;
    /// The same for an FDT function call, and in ASCII: any other character becomes a character reference.
    std::wstring GetDocumentationForFunctionCall(std::wstring_view functionCall, bool uploadBeforePrinting) const;

private:
    struct FunctionDocumentation {
        CDMDocumentation sections;
        /// Set when the documentation follows the user interface.
        std::optional<std::int32_t> viewType;
    };

    CDMDocumentation* FindSections(FunctionId function);
    CDocumentSection* FindSection(FunctionId function, SectionId section);
    std::wstring Build(FunctionId function, const FunctionDocumentation& registered, bool uploadBeforePrinting) const;
    void BuildFunctionDocumentation(CDocumentation& document, const CDMDocumentation& sections) const;
    void BuildSections(CDocumentation& document, const CDMDocumentation& sections, const IVirtualMemory& offline) const;
    void LogError(const std::wstring& text, const std::wstring& details = {}) const;
    /// False when `work` failed, which is logged under the text.
    template <class Work>
    bool LogFailure(const wchar_t* text, Work&& work) const;

    ICommonServices& m_services;
    COfflineSetOwner& m_offlineSet;
    COnlineSetOwner& m_onlineSet;
    IDTMHost& m_dtm;
    ICommunication& m_communication;
    IUIService* m_ui = nullptr;
    std::map<FunctionId, std::wstring> m_userDocumentation;
    std::map<FunctionId, FunctionDocumentation> m_functions;
};
