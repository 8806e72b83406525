#include "dtm/core/base/DTMBase.h"

#include "dtm/core/product/DTMCoreImpl.h"
#include "platform/text/Encoding.h"
#include "rig/common/Servers.h"
#include "rig/frame/Device.h"
#include "rig/frame/Documents.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;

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

/// A folder that the products of these tests take for theirs, with a module and nothing else. The first product of the
/// process configures the log of the process there, so they all share it, and it stays until the process ends.
class ProductFolder {
public:
    static constexpr std::wstring_view kName = L"R&D's";

    ProductFolder()
    {
        static const ScratchFolder folder;
        static const std::wstring module =
            folder.Write(std::wstring(kName) + L"\\Any.dll", ReadBytes(com::Module::Folder() / rig::kSatelliteServer));
        m_folder = &folder;
        m_module.reset(LoadLibraryW(module.c_str()));
    }

    HMODULE Module() const { return m_module.get(); }
    std::wstring Path(std::wstring_view file) const
    {
        return m_folder->Path(std::wstring(kName) + L"\\" + std::wstring(file));
    }
    std::string Log() const { return m_folder->Read(std::wstring(kName) + L"\\log.txt"); }

private:
    const ScratchFolder* m_folder;
    win::UniqueLibrary m_module;
};

TEST_F(DTMBaseTest, TheProductLogsInAFolderWhoseNameIsNoXml)
{
    const ProductFolder folder;
    ASSERT_TRUE(folder.Module());

    const auto product = std::make_shared<CDTMCoreImpl>();
    EXPECT_TRUE(product->Initialize(folder.Module()));
    product->Terminate();
    EXPECT_THAT(folder.Log(), HasSubstr("CDTMBase::Initialize"));
}

TEST_F(DTMBaseTest, AProductWithoutItsGsdFileTellsTheFrameAndTheLogOnce)
{
    const ProductFolder folder;
    const std::wstring gsd = folder.Path(L"DRVT0F4C.gsd");
    for (const wchar_t* systemTag : {L"ST1", L"ST2"}) {
        const std::size_t logged = folder.Log().size();
        const auto product = std::make_shared<CDTMCoreImpl>();
        ASSERT_TRUE(product->Initialize(folder.Module()));
        VARIANT_BOOL result = VARIANT_FALSE;
        ASSERT_EQ(product->_InitNewPersist(), S_OK);
        product->_Environment(com::Bstr(systemTag).Get(), frame.Get(), &result);
        com::Bstr information;
        product->_GetInformation(information.Put());
        product->_InitNew(com::Bstr(rig::FirstDeviceType(information.Text())).Get(), &result);
        EXPECT_EQ(result, VARIANT_TRUE);
        product->_Config(com::Bstr(rig::UserInformation(rig::kPlanningEngineer)).Get(), &result);
        product->Terminate();

        const std::string tag = text::ToUtf8(systemTag);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage " + tag), ElementsAre(HasSubstr(text::ToUtf8(gsd)))) << tag;
        std::vector<std::string> records;
        std::istringstream log(folder.Log().substr(logged));
        for (std::string record; std::getline(log, record);) {
            if (record.find(text::ToAnsi(gsd)) != record.npos) {
                records.push_back(record);
            }
        }
        EXPECT_THAT(records, ElementsAre(HasSubstr(";1;"))) << tag;
    }
}

} // namespace
