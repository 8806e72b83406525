// KestrovanePBGUIOffline: the offline user interface.

#include "gui-offline/KestrovanePBGUIOffline.h"
#include "gui-offline/model/EditModel.h"
#include "ui/offline/OfflineViews.h"
#include "ui/shell/control/Diagnosticview.h"

namespace {

const com::TypeLibrary kLibrary{LIBID_KestrovanePBGUILib};

const ControlIdentity kIdentity{
    .clsid = CLSID_Diagnosticview,
    .progId = L"KestrovanePBGUIOffline.Diagnosticview",
    .appId = {0x39633CDD, 0x59C2, 0x429E, {0xB7, 0xB8, 0x02, 0x76, 0xBA, 0x54, 0x85, 0xBB}},
    .typeLibrary = LIBID_KestrovanePBGUILib,
    .primaryInterface = IID_IDiagnosticview,
};

class CDiagnosticview : public com::Extend<CDiagnosticviewBase, com::Dual<IDiagnosticview, kLibrary>> {
public:
    CDiagnosticview() : Extend(kIdentity, std::make_unique<CEditModel>(OfflineViews())) {}
};

} // namespace

const com::Server& com::ThisServer()
{
    static const Server server(L"KestrovanePBGUIOffline", {{kIdentity.Registration(), Construct<CDiagnosticview>}});
    return server;
}
