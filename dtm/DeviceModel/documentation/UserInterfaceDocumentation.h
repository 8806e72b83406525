#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <string>
#include <vector>

class CDocumentation;
class ICommunication;
class IDeviceModelLogger;
class IDTMHost;
class IUIService;
class IVirtualMemory;

namespace xml {
class Node;
}

/// One run that documents the parameters of a user interface's views, nested as in its navigation tree.
class CUserInterfaceDocumentation {
public:
    /// What a run works with. It owns none of it.
    struct Environment {
        IDTMHost& dtm;
        IUIService& ui;
        ICommunication& communication;
        IDeviceModelLogger& logger;
        IVirtualMemory& memory;
    };

    /// With `upload`, each view's parameters are first read from the device, until a read fails.
    CUserInterfaceDocumentation(const Environment& environment, std::wstring progId, bool upload);

    /// Keeps the frame's progress bar moving meanwhile. Throws for a layout that cannot be walked.
    void Write(CDocumentation& document);

private:
    void WalkNavigationEntry(const xml::Node& entry, CDocumentation& document);
    void WriteView(const xml::Node& view, CDocumentation& document);
    bool UploadParametersForOnlinePrinting(const std::vector<ParameterId>& ids) const;

    const Environment m_environment;
    const std::wstring m_progId;
    bool m_upload;
};

/// Whether a user interface of this view type shows the device's values, and not the stored ones.
bool IsOnlineViewType(std::int32_t viewType);
