#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <vector>

class CDTMParameterDocument;
class COfflineSetOwner;
class CParameters;
class ICommonServices;

/// Shows chosen parameters to the frame, as the variables of the parameter document.
class IExportService {
public:
    virtual ~IExportService() = default;

    /// False when the id is exported already.
    virtual bool AddExportedParameter(ParameterId id) = 0;
    /// Replaces the document's variables by the values of the offline set, as its views show them. A failure is only
    /// logged.
    virtual void WriteExportedParameters(CDTMParameterDocument& document) const = 0;
    /// Sets parameters of the offline set, through its owner, from the document's writable variables: the document
    /// tells the configuration, and none of it is what the device holds. Throws CBaseException at the first one that
    /// fails; those before it stay set.
    virtual void ReadExportedParameters(CDTMParameterDocument& document) = 0;
};

/// The export service for any bus.
class CExportServiceBase : public IExportService {
public:
    /// Both ways go through the owner of the offline set.
    CExportServiceBase(ICommonServices& services, CParameters& parameters, COfflineSetOwner& offlineSet)
        : m_services(services), m_parameters(parameters), m_offlineSet(offlineSet)
    {
    }

    bool AddExportedParameter(ParameterId id) override;
    void WriteExportedParameters(CDTMParameterDocument& document) const override;
    void ReadExportedParameters(CDTMParameterDocument& document) override;

protected:
    ICommonServices& m_services;
    CParameters& m_parameters;

private:
    COfflineSetOwner& m_offlineSet;
    std::vector<ParameterId> m_exported;
};
