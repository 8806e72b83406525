// KestrovanePBGUI: the online user interface.

#include "gui-online/KestrovanePBGUI.h"
#include "gui-online/model/EditModel.h"
#include "ui/shell/control/Diagnosticview.h"
#include "ui/views/advanced/AdvancedViews.h"
#include "ui/views/config/ConfigViews.h"
#include "ui/views/recording/RecordingViews.h"
#include "ui/views/status/StatusViews.h"

namespace {

const com::TypeLibrary kLibrary{LIBID_KestrovanePBGUILib};

const ControlIdentity kIdentity{
    .clsid = CLSID_Diagnosticview,
    .progId = L"KestrovanePBGUI.Diagnosticview",
    .appId = {0x3E529E18, 0xE006, 0x414F, {0xAE, 0x57, 0x90, 0x79, 0xB8, 0x97, 0xF0, 0x10}},
    .typeLibrary = LIBID_KestrovanePBGUILib,
    .primaryInterface = IID_IDiagnosticview,
};

ViewTable AllViews()
{
    ViewTable all;
    for (const ViewTable& group : {StatusViews(), ConfigViews(), RecordingViews(), AdvancedViews()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

class CDiagnosticview : public com::Extend<CDiagnosticviewBase, com::Dual<IDiagnosticview, kLibrary>> {
public:
    CDiagnosticview() : Extend(kIdentity, std::make_unique<CEditModel>(AllViews())) {}
};

} // namespace

const com::Server& com::ThisServer()
{
    static const Server server(L"KestrovanePBGUI", {{kIdentity.Registration(), Construct<CDiagnosticview>}});
    return server;
}
