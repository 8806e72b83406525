#include "dtm/core/base/DTMBase.h"

#include "dtm/core/product/DTMCoreImpl.h"
#include "rig/common/Servers.h"
#include "rig/frame/Device.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

namespace {

/// A DTM without a product, in the state NewEnabled inside the rig's frame.
class DTMBaseTest : public testing::Test {
protected:
    DTMBaseTest() { rig::RegisterServers(); }
    ~DTMBaseTest() override { dtm.Terminate(); }

    void Enable(IFdtContainer* container)
    {
        VARIANT_BOOL result = VARIANT_FALSE;
        ASSERT_EQ(dtm._InitNewPersist(), S_OK);
        dtm._Environment(com::Bstr(L"ST1").Get(), container, &result);
        ASSERT_EQ(result, VARIANT_TRUE);
    }

    bool PrepareToRelease()
    {
        VARIANT_BOOL result = VARIANT_FALSE;
        EXPECT_EQ(dtm._PrepareToRelease(&result), S_OK);
        return result == VARIANT_TRUE;
    }

    std::size_t Confirmations() const { return frame->Calls().Count("OnPreparedToRelease ST1"); }

    const com::Ptr<rig::Frame> frame = com::Make<rig::Frame>();
    CDTMBase dtm;
};

ULONG ReferencesTo(IUnknown& object)
{
    object.AddRef();
    return object.Release();
}

TEST_F(DTMBaseTest, WithoutSelfTheReleaseIsConfirmedInsideTheCall)
{
    ASSERT_TRUE(dtm.InitializeWithSelf(nullptr, nullptr));
    Enable(frame.Get());

    dtm.GetStatus().SetBusy(true);
    EXPECT_FALSE(PrepareToRelease());
    dtm.GetStatus().SetBusy(false);
    EXPECT_TRUE(PrepareToRelease());
    EXPECT_EQ(Confirmations(), 1u);
}

TEST_F(DTMBaseTest, WithSelfItsWindowAsksTheFrameLaterAndThenLetsGo)
{
    const auto self = com::CreateInstance<IDtm>(std::wstring(rig::kDtmProgId));
    ASSERT_TRUE(dtm.InitializeWithSelf(nullptr, self.Get()));
    Enable(frame.Get());

    dtm.GetContainerServices().CloseActiveXRequest(L"ui-1", /*decouple*/ true);
    EXPECT_TRUE(PrepareToRelease());
    EXPECT_EQ(Confirmations(), 0u);
    EXPECT_EQ(ReferencesTo(*self), 2u);

    frame->Calls().Await("CloseActiveXControlRequest ui-1");
    frame->Calls().Await("OnPreparedToRelease ST1");
    EXPECT_EQ(ReferencesTo(*self), 1u);
}

TEST_F(DTMBaseTest, TheReleaseThreadNeedsAFrameThatTakesEvents)
{
    frame->Hide(__uuidof(IDtmEvents));
    ASSERT_TRUE(dtm.Initialize(nullptr));
    Enable(frame.Get());

    EXPECT_FALSE(PrepareToRelease());
    EXPECT_EQ(dtm.GetStatus().GetState(), DTMState::Zombie);
}

TEST_F(DTMBaseTest, TheProductLogsInAFolderWhoseNameIsNoXml)
{
    const ScratchFolder folder;
    const std::string library = ReadBytes(com::Module::Folder() / rig::kSatelliteServer);
    const win::UniqueLibrary module(LoadLibraryW(folder.Write(L"R&D's\\Any.dll", library).c_str()));
    ASSERT_TRUE(module);

    const auto product = std::make_shared<CDTMCoreImpl>();
    EXPECT_TRUE(product->Initialize(module.get()));
    product->Terminate();
    EXPECT_THAT(folder.Read(L"R&D's\\log.txt"), testing::HasSubstr("CDTMBase::Initialize"));
}

} // namespace
