#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>
#include <vector>

class CParameters;
class IUIManager;

/// The online parameters that a user wants to keep an eye on. It belongs to the frame's thread.
class CObserveService {
public:
    CObserveService(CParameters& parameters, IUIManager& uiManager) : m_parameters(parameters), m_uiManager(uiManager)
    {
    }

    /// These two tell the user interfaces, if they change the list.
    void AddObservedParameter(ParameterId id);
    void RemoveObservedParameter(ParameterId id);

    /// The ObserveUIParams document, or after a failure the empty text.
    std::wstring GetObserveUIParams() const;

private:
    CParameters& m_parameters;
    IUIManager& m_uiManager;
    std::vector<ParameterId> m_observed;
};
