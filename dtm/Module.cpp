// KestrovanePBDTM: the DTM that a frame creates for each actuator of its project.
#include "dtm/DTMCore.h"

#include "dtm/core/product/Product.h"
#include "platform/com/Server.h"

namespace {

constexpr GUID kAppId{0x6C1B7F54, 0x93A2, 0x4D0E, {0xB8, 0x61, 0x2F, 0x4A, 0xD7, 0x35, 0x9C, 0xE8}};

/// The component categories in which frames look for DTMs.
constexpr GUID kFdtCategories[] = {
    {0x036D1490, 0x387B, 0x11D4, {0x86, 0xE1, 0x00, 0xE0, 0x98, 0x72, 0x70, 0xB9}},
    {0x036D1491, 0x387B, 0x11D4, {0x86, 0xE1, 0x00, 0xE0, 0x98, 0x72, 0x70, 0xB9}},
};

const com::ClassInfo kDTMCore{
    .id = Product::kClassId,
    .description = L"DTMCore Class",
    .progId = L"KestrovanePBDTM.DTMCore",
    .typeLibrary = LIBID_KestrovanePBDTMLib,
    .appId = kAppId,
    .categories = kFdtCategories,
};

} // namespace

const com::Server& com::ThisServer()
{
    static const Server server(L"KestrovanePBDTM", {{kDTMCore, Construct<CDTMCore>}});
    return server;
}
