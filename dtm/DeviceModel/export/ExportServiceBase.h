#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <vector>

class CDTMParameterDocument;
class CParameters;
class ICommonServices;

/// Shows chosen parameters to the frame, as the variables of the parameter document.
class IExportService {
public:
    virtual ~IExportService() = default;

    /// False when the id is exported already.
    virtual bool AddExportedParameter(ParameterId id) = 0;
    /// Replaces the document's variables by the values of the offline set. A failure is only logged.
    virtual void WriteExportedParameters(CDTMParameterDocument& document) const = 0;
    /// Sets parameters of the selected set from the document's writable variables. Throws CBaseException at the first
    /// one that fails; those before it stay set.
    virtual void ReadExportedParameters(CDTMParameterDocument& document) = 0;
};

/// The export service for any bus.
class CExportServiceBase : public IExportService {
public:
    CExportServiceBase(ICommonServices& services, CParameters& parameters)
        : m_services(services), m_parameters(parameters)
    {
    }

    bool AddExportedParameter(ParameterId id) override;
    void WriteExportedParameters(CDTMParameterDocument& document) const override;
    void ReadExportedParameters(CDTMParameterDocument& document) override;

protected:
    ICommonServices& m_services;
    CParameters& m_parameters;

private:
    std::vector<ParameterId> m_exported;
};
