#pragma once

#include "dtm/foundation/errors/Location.h"
#include "platform/com/Ptr.h"

#include <string>
#include <string_view>

class CBusInformation;
class CDTMParameterDocumentImpl;
class IContainerServices;
struct IDtmParameter;

/// Another DTM of the project, borrowed from the frame on first use and given back at the end. For the frame's thread.
class CDTMProxy {
public:
    CDTMProxy(IContainerServices& container, std::wstring_view systemTag);
    CDTMProxy(const CDTMProxy&) = delete;
    CDTMProxy& operator=(const CDTMProxy&) = delete;
    ~CDTMProxy();

    const std::wstring& GetSystemTag() const { return m_systemTag; }

    /// Throws when the frame has no DTM of this system tag.
    com::Ptr<IUnknown> LoadDTM();
    void ReleaseDTM();

    /// Fills the document with the other DTM's whole parameter document.
    void GetBusInformation(CDTMParameterDocumentImpl& document);
    /// Throws when the other DTM refuses the document.
    void SetParameterDocument(const CDTMParameterDocumentImpl& document);
    /// Throws unless the other DTM holds this bus information afterwards.
    void SetBusInformation(const CBusInformation& information);

private:
    /// Throws at the location of the operation that needs it.
    com::Ptr<IDtmParameter> LoadParameters(const CLocation& operation);

    IContainerServices& m_container;
    std::wstring m_systemTag;
    com::Ptr<IUnknown> m_dtm;
};
