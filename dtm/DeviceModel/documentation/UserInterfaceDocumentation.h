#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <functional>
#include <string>
#include <vector>

class CDocumentation;
class COfflineSetOwner;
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
    /// Has `see` see a set in one hold of its owner.
    using Look = std::function<void(const std::function<void(const IVirtualMemory&)>& see)>;

    /// What a run works with. It owns none of it.
    struct Environment {
        IDTMHost& dtm;
        IUIService& ui;
        ICommunication& communication;
        IDeviceModelLogger& logger;
        /// Lets no transfer run while the device is read before printing.
        COfflineSetOwner& offlineSet;
        /// The set that the user interface shows, by its key and through its owner.
        MemoryKey set;
        Look look;
    };

    /// With `upload`, each view's parameters are first read from the device, until a read fails.
    CUserInterfaceDocumentation(Environment environment, std::wstring progId, bool upload);

    /// Keeps the frame's progress bar moving meanwhile. Throws for a layout that cannot be walked.
    void Write(CDocumentation& document);

private:
    /// What the walk finds, in the order of the document: a list opened under its label, the parameters of a view,
    /// the end of a list.
    struct Step {
        enum class Kind { Open, View, Close } kind;
        std::wstring label;
        std::vector<ParameterId> parameters;
    };

    void WalkNavigationEntry(const xml::Node& entry, std::vector<Step>& outline) const;
    void UploadParametersForOnlinePrinting(const std::vector<Step>& outline);
    bool UploadParametersForOnlinePrinting(const std::vector<ParameterId>& ids) const;
    static void WriteOutline(const std::vector<Step>& outline, const IVirtualMemory& set, CDocumentation& document,
                             IDeviceModelLogger& logger);

    const Environment m_environment;
    const std::wstring m_progId;
    bool m_upload;
};

/// Whether a user interface of this view type shows the device's values, and not the stored ones.
bool IsOnlineViewType(std::int32_t viewType);
