/*
 * Runs DTMs inside the rig's frame and checks what the frame, the views and the log learn from
 * them. The fixture takes a bare CDTMBase through its release, while Configure brings a whole
 * CDTMCoreImpl to the state in which it can save, load and transfer. OutgoingDtm pairs a DTM with
 * schemas that refuse chosen documents. The products share one log for the process, so tests that
 * look for new records note its length first and read only what follows. Steps that finish after a
 * call has returned are awaited in the frame's list of calls.
 */
#include "dtm/core/base/DTMBase.h"

#include "dtm/core/product/DTMCoreImpl.h"
#include "dtm/core/product/Product.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/core/product/ProductLog.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/text/Encoding.h"
#include "rig/actuator/BusMaster.h"
#include "rig/common/Servers.h"
#include "rig/frame/Device.h"
#include "rig/frame/Documents.h"
#include "rig/frame/Listener.h"
#include "rig/frame/ProjectStream.h"
#include "tests/dtm/support/FrameSchemas.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <array>
#include <sstream>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A DTM without a product, in the state NewEnabled inside the rig's frame.
class DTMBaseTest : public testing::Test {
protected:
    DTMBaseTest() { rig::RegisterServers(); }
    // The body of the destructor runs before the members go, so the frame still exists while the
    // DTM terminates. Tests that configure a product of their own leave this DTM uninitialised,
    // and Terminate is called on it all the same.
    ~DTMBaseTest() override { dtm.Terminate(); }

    // Goes from an initialised DTM to one that knows its frame and its tag. The persistence step
    // comes before the environment, and Initialize or InitializeWithSelf has to come before both.
    void Enable(IFdtContainer* container)
    {
        VARIANT_BOOL result = VARIANT_FALSE;
        ASSERT_EQ(dtm._InitNewPersist(), S_OK);
        dtm._Environment(com::Bstr(L"ST1").Get(), container, &result);
        ASSERT_EQ(result, VARIANT_TRUE);
    }

    // A refusal is no error: the call returns S_OK either way and the answer is in the result.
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

// Release returns the count that is left after it, so the pair reads the count without changing
// it.
ULONG ReferencesTo(IUnknown& object)
{
    object.AddRef();
    return object.Release();
}

// With no reference to itself, the DTM confirms before _PrepareToRelease returns. A busy DTM
// refuses, and the single confirmation at the end shows that the refused call sent none.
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

TEST_F(DTMBaseTest, TheFrameHasItsLockBackBeforeItHearsOfTheRelease)
{
    ASSERT_TRUE(dtm.InitializeWithSelf(nullptr, nullptr));
    Enable(frame.Get());
    ASSERT_TRUE(dtm.GetPersistenceManager().LockDataSet());

    EXPECT_TRUE(PrepareToRelease());
    std::vector<std::string> calls = frame->Calls().Texts();
    // The requests for the schema path are taken out because only the order of locking and release
    // matters here.
    std::erase(calls, "GetXMLSchemaPath");
    // The DTM gives back a lock that it still holds, and does so before the confirmation, since
    // the frame may let go of the DTM once it has that.
    EXPECT_THAT(calls, ElementsAre("LockDataSet ST1", "UnlockDataSet ST1", "OnPreparedToRelease ST1"));
    EXPECT_EQ(frame->Node(L"ST1").locks, 0);
}

TEST_F(DTMBaseTest, WithSelfItsWindowAsksTheFrameLaterAndThenLetsGo)
{
    const auto self = com::CreateInstance<IDtm>(std::wstring(rig::kDtmProgId));
    // Any COM object will do as the self; this one is separate from the DTM under test, so its
    // references can be counted.
    ASSERT_TRUE(dtm.InitializeWithSelf(nullptr, self.Get()));
    Enable(frame.Get());

    // This request is made before the release, to see that the frame still receives it.
    dtm.GetContainerServices().CloseActiveXRequest(L"ui-1", /*decouple*/ true);
    EXPECT_TRUE(PrepareToRelease());
    EXPECT_EQ(Confirmations(), 0u);
    // One reference belongs to this test and the other to the DTM, which keeps it until the frame
    // has been told.
    EXPECT_EQ(ReferencesTo(*self), 2u);

    frame->Calls().Await("CloseActiveXControlRequest ui-1");
    frame->Calls().Await("OnPreparedToRelease ST1");
    EXPECT_EQ(ReferencesTo(*self), 1u);
}

TEST_F(DTMBaseTest, TheReleaseThreadNeedsAFrameThatTakesEvents)
{
    // The frame has to lose the interface before Enable hands it to the DTM.
    frame->Hide(__uuidof(IDtmEvents));
    ASSERT_TRUE(dtm.Initialize(nullptr));
    Enable(frame.Get());

    EXPECT_FALSE(PrepareToRelease());
    // The refused release still moves the DTM on: it ends as Zombie and not in its former state.
    EXPECT_EQ(dtm.GetStatus().GetState(), DTMState::Zombie);
}

/// A folder that the products of these tests take for theirs, with a module and nothing else. The first product of the
/// process configures the log of the process there, so they all share it, and it stays until the process ends.
class ProductFolder {
public:
    // The ampersand and the apostrophe have a special meaning in XML, so a path that is put into a
    // document unescaped would break it.
    static constexpr std::wstring_view kName = L"R&D's";

    ProductFolder()
    {
        // Both statics are made once, by the first object, and later objects reuse the folder and
        // the copied module. The pointer to the folder therefore stays valid however many of these
        // objects come and go.
        static const ScratchFolder folder;
        static const std::wstring module =
            folder.Write(std::wstring(kName) + L"\\Any.dll", ReadBytes(com::Module::Folder() / rig::kSatelliteServer));
        m_folder = &folder;
        // Each object loads the module by itself and frees it again. If loading fails, Module
        // returns null.
        m_module.reset(LoadLibraryW(module.c_str()));
    }

    HMODULE Module() const { return m_module.get(); }
    std::wstring Path(std::wstring_view file) const
    {
        return m_folder->Path(std::wstring(kName) + L"\\" + std::wstring(file));
    }
    // Returns the whole log of the process so far, including what earlier tests wrote.
    std::string Log() const { return m_folder->Read(std::wstring(kName) + L"\\log.txt"); }

private:
    const ScratchFolder* m_folder;
    win::UniqueLibrary m_module;
};

/// A product in the state Configured, inside the rig's frame.
std::shared_ptr<CDTMCoreImpl> Configure(const ProductFolder& folder, const wchar_t* systemTag, IFdtContainer* frame)
{
    // The steps build on each other: the information document needs the environment, _InitNew
    // needs a device type from that document, and _Config needs the data set that _InitNew makes.
    // Only the last result is checked.
    const auto product = std::make_shared<CDTMCoreImpl>();
    EXPECT_TRUE(product->Initialize(folder.Module()));
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(product->_InitNewPersist(), S_OK);
    product->_Environment(com::Bstr(systemTag).Get(), frame, &result);
    com::Bstr information;
    product->_GetInformation(information.Put());
    product->_InitNew(com::Bstr(rig::FirstDeviceType(information.Text())).Get(), &result);
    product->_Config(com::Bstr(rig::UserInformation(rig::kPlanningEngineer)).Get(), &result);
    EXPECT_EQ(result, VARIANT_TRUE);
    return product;
}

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
    // Two products run one after the other in the same process, so once means once for each
    // product and not once for the process.
    for (const wchar_t* systemTag : {L"ST1", L"ST2"}) {
        const std::size_t logged = folder.Log().size();
        const auto product = Configure(folder, systemTag, frame.Get());
        // The product ends before the log is read, so records written during its end are counted
        // too.
        product->Terminate();

        const std::string tag = text::ToUtf8(systemTag);
        EXPECT_THAT(frame->Calls().Texts("OnErrorMessage " + tag), ElementsAre(HasSubstr(text::ToUtf8(gsd)))) << tag;
        std::vector<std::string> records;
        std::istringstream log(folder.Log().substr(logged));
        for (std::string record; std::getline(log, record);) {
            // The log holds the path in the ANSI code page, whereas the frame's calls are compared
            // as UTF-8.
            if (record.find(text::ToAnsi(gsd)) != record.npos) {
                records.push_back(record);
            }
        }
        EXPECT_THAT(records, ElementsAre(HasSubstr(";1;"))) << tag;
    }
}

HRESULT Load(CDTMCoreImpl& product, const rig::Bytes& stored)
{
    // A new stream for each load starts at its beginning, so the same bytes can be loaded
    // repeatedly.
    return product._Load(rig::MakeStream(stored).Get());
}

/// What a product in the state Configured saves.
rig::Bytes Save(CDTMCoreImpl& product)
{
    const com::Ptr<IStream> stream = rig::MakeStream();
    EXPECT_EQ(product._Save(stream.Get(), TRUE), S_OK);
    return rig::ContentOf(*stream);
}

TEST_F(DTMBaseTest, ASetUpThatFailsOnItsWayLeavesTheProductAsNew)
{
    const ProductFolder folder;
    const std::shared_ptr<CDTMCoreImpl> fresh = Configure(folder, L"ST1", frame.Get());
    // The bytes of a product that never failed are the measure for the products below.
    const rig::Bytes stored = Save(*fresh);
    fresh->Terminate();

    // After the failed load the same object is used again, once for a new data set and once for a
    // second load, because each path could trip over something left behind.
    for (const bool loadsNext : {false, true}) {
        SCOPED_TRACE(loadsNext ? "then a load" : "then a new data set");
        const auto product = std::make_shared<CDTMCoreImpl>();
        ASSERT_TRUE(product->Initialize(folder.Module()));
        // A function that has the id of the product's last takes its place, so that the set-up fails at its end.
        CFunctionManager& functions = product->GetFunctionManager();
        functions.AddApplicationFunction(Product::kIdentifyFunction, L"Other", FunctionAvailability::Always, false);
        EXPECT_EQ(Load(*product, stored), E_FAIL);
        // The id must be free again, otherwise the next set-up would fail for the same reason.
        functions.RemoveFunction(Product::kIdentifyFunction);
        VARIANT_BOOL result = VARIANT_FALSE;
        if (loadsNext) {
            // The load takes the place of _InitNewPersist and _InitNew: the device type comes with
            // the stored data, so only the environment and the configuration follow.
            EXPECT_EQ(Load(*product, stored), S_OK);
            product->_Environment(com::Bstr(L"ST2").Get(), frame.Get(), &result);
        } else {
            ASSERT_EQ(product->_InitNewPersist(), S_OK);
            product->_Environment(com::Bstr(L"ST2").Get(), frame.Get(), &result);
            com::Bstr information;
            product->_GetInformation(information.Put());
            product->_InitNew(com::Bstr(rig::FirstDeviceType(information.Text())).Get(), &result);
            EXPECT_EQ(result, VARIANT_TRUE);
        }
        product->_Config(com::Bstr(rig::UserInformation(rig::kPlanningEngineer)).Get(), &result);
        EXPECT_EQ(result, VARIANT_TRUE);
        // The bytes must match exactly, although this product has the tag ST2 and the stored one
        // had ST1.
        EXPECT_EQ(Save(*product), stored);
        product->Terminate();
    }
}

/// A DTM that takes any device type, configured in the rig's frame, whose frame has schemas that refuse every document
/// with one of the marks.
class OutgoingDtm {
public:
    explicit OutgoingDtm(std::vector<std::wstring> marks) : m_schemas(std::move(marks))
    {
        rig::RegisterServers();
        // The log of the process is that of the products of this program.
        GetLogger().Configure(BuildLogConfiguration(m_folder.Path(L"")));
        // A constructor cannot use the ASSERT_ macros, so the failure is recorded by hand and the
        // remaining steps are left out.
        if (!m_dtm.Initialize(nullptr)) {
            ADD_FAILURE() << "not initialised";
            return;
        }
        VARIANT_BOOL result = VARIANT_FALSE;
        m_dtm._InitNewPersist();
        m_dtm._Environment(com::Bstr(L"ST1").Get(), m_frame.Get(), &result);
        // A bare device type is enough, because AnyDevice accepts whatever it is given.
        m_dtm._InitNew(com::Bstr(L"<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:DtmDeviceType/></FDT>").Get(),
                       &result);
        m_dtm._Config(com::Bstr(rig::UserInformation(rig::kPlanningEngineer)).Get(), &result);
        EXPECT_EQ(result, VARIANT_TRUE);
        // Taken last, so that records from the set-up are not counted as failures of the
        // documents.
        m_logged = m_folder.Log().size();
    }
    ~OutgoingDtm() { m_dtm.Terminate(); }

    /// The information, functions and parameter documents as the frame gets them.
    std::array<com::Bstr, 3> Documents()
    {
        const com::Bstr phase(L"<FDT xmlns='x-schema:FDTOperationPhaseSchema.xml' operationPhase='notSupported'/>");
        // The calls return S_OK even when a schema refuses a document; a document that is held
        // back shows as a null string. The order here is also the order in which refusals reach
        // the log.
        std::array<com::Bstr, 3> documents;
        EXPECT_EQ(m_dtm._GetInformation(documents[0].Put()), S_OK);
        EXPECT_EQ(m_dtm._GetFunctions(phase.Get(), documents[1].Put()), S_OK);
        EXPECT_EQ(m_dtm._GetParameters(nullptr, documents[2].Put()), S_OK);
        return documents;
    }

    /// The error records written since the DTM was configured.
    std::vector<std::string> Failures() const
    {
        std::vector<std::string> failures;
        std::istringstream log(m_folder.Log().substr(m_logged));
        for (std::string record; std::getline(log, record);) {
            // The log also holds ordinary records, and this mark picks out the calls that failed.
            if (record.find("<-- failed!") != record.npos) {
                failures.push_back(record);
            }
        }
        return failures;
    }

    rig::Frame& Frame() { return *m_frame; }

private:
    // Supplies an information document that has the attributes release and build, so a test can
    // see from the text whether the filter removed them.
    struct AnyDevice : CDTMBase {
        using CDTMBase::CDTMBase;
        bool Callback_IsDeviceTypeAccepted(const CDeviceType&) override { return true; }
        std::wstring Callback_GetInformationDocument() override
        {
            return L"<FDT xmlns='x-schema:DTMInformationSchema.xml'><DtmInfo>"
                   L"<FDTVersion major='1' minor='2' release='1' build='0'/></DtmInfo></FDT>";
        }
    };

    const ProductFolder m_folder;
    // Has to stand before the DTM, which is constructed with it; members are made in the order of
    // their declaration.
    FrameSchemas m_schemas;
    AnyDevice m_dtm{m_schemas};
    const com::Ptr<rig::Frame> m_frame = com::Make<rig::Frame>();
    std::size_t m_logged = 0;
};

TEST(DTMBaseOutgoing, TheFrameGetsWhatItsSchemasAllowAndTheLogHearsOfEveryRefusal)
{
    // Each mark is part of a schema name inside one of the documents. The filter does not remove
    // it, so the information document is refused after the adaptation as well.
    OutgoingDtm dtm({L"DTMInformationSchema", L"DTMFunctionsSchema", L"DTMParameterSchema"});
    for (int call = 0; call < 3; ++call) {
        const auto [information, functions, parameters] = dtm.Documents();
        // As the filter of FDT 1.2 left it.
        EXPECT_THAT(information.Text(), AllOf(HasSubstr(L"<FDTVersion"), Not(HasSubstr(L"release="))));
        // A refused functions document is held back, while the other two are delivered in spite of
        // the refusal.
        EXPECT_EQ(functions.Get(), nullptr);
        EXPECT_THAT(parameters.Text(), HasSubstr(L"<DtmDevice"));
    }

    // An error at every call: the frame asks again and again, but each answer that it gets is refused anew.
    std::vector<testing::Matcher<std::string>> refusals;
    // Three rounds of three documents give nine records, in the order in which Documents asks for
    // them.
    for (int call = 0; call < 3; ++call) {
        for (const char* body : {"_GetInformation", "_GetFunctions", "_GetParameters"}) {
            refusals.push_back(AllOf(HasSubstr(";1;"), HasSubstr(std::string("-->CDTMBase::") + body + " (")));
        }
    }
    EXPECT_THAT(dtm.Failures(), testing::ElementsAreArray(refusals));
    // Refusals are a matter for the log alone; the frame gets no error message.
    EXPECT_THAT(dtm.Frame().Calls().Texts("OnErrorMessage ST1"), testing::IsEmpty());
}

TEST(DTMBaseOutgoing, AdaptsOnlyADocumentThatFailsAndRecordsNothingThatTheAdaptationMends)
{
    // The first mark occurs in no document, so nothing is refused and release stays. The second
    // refuses the information document until the filter takes the attribute out.
    const struct {
        const wchar_t* mark;
        bool adapted; ///< whether the information document went through the filter of FDT 1.2
    } cases[] = {
        {L"refused by no schema", false},
        {L"release=", true},
    };
    for (const auto& [mark, adapted] : cases) {
        OutgoingDtm dtm({mark});
        const auto [information, functions, parameters] = dtm.Documents();
        EXPECT_EQ(information.Text().find(L"release=") == std::wstring::npos, adapted) << mark;
        EXPECT_THAT(functions.Text(), HasSubstr(L"<Functions")) << mark;
        EXPECT_THAT(parameters.Text(), HasSubstr(L"<DtmDevice")) << mark;
        // The second row passes only after its adaptation, and even the first, failed check must
        // leave no record.
        EXPECT_THAT(dtm.Failures(), testing::IsEmpty()) << mark;
    }
}

TEST_F(DTMBaseTest, TheViewsHearTheSameEndOfATransferAsTheFrame)
{
    // A transfer publishes the data set itself, and then once more when it ends. When only that fails, the device has
    // done all, but the frame hears that the transfer failed.
    struct FullAfterSaving : IPersistence {
        bool full = false;

        void ReadFromXML(std::wstring_view) override {}
        std::wstring WriteToXML() const override
        {
            return full ? throw CBaseException(L"FullAfterSaving", L"No room") : std::wstring();
        }
        bool IsModified() const override { return true; }
        void ResetModified() override {}
    } item;
    const ProductFolder folder;
    const auto bus = com::Make<rig::BusMaster>();
    const auto product = Configure(folder, L"ST1", frame.Get());
    // Registered only after Configure, so the item plays no part in the set-up. It is declared
    // before the product and therefore outlives it.
    static_cast<IDTMHost&>(*product).GetPersistenceManager().RegisterPersistenceItem(item);
    VARIANT_BOOL result = VARIANT_FALSE;
    product->_SetCommunication(bus.Get(), &result);
    ASSERT_EQ(result, VARIANT_TRUE);
    const auto view = com::Make<rig::Listener>();
    // The view has to be registered before the transfers start, or it would not hear how they end.
    product->_RegisterActiveXControl(com::Bstr(rig::kOnlineControlProgId).Get(), com::Bstr(L"view-1").Get(),
                                     view.As<IUnknown>().Get(), VARIANT_FALSE, &result);
    ASSERT_EQ(result, VARIANT_TRUE);

    // Each row holds the request, its id, the call that the frame gets at the end and the number
    // that begins the notification to the view.
    const struct {
        HRESULT (CDTMCoreImpl::*request)(BSTR, BSTR, VARIANT_BOOL*);
        const wchar_t* invokeId;
        std::string finished;
        std::string status;
    } transfers[] = {
        {&CDTMCoreImpl::_UploadRequest, L"up-1", "OnUploadFinished up-1", "503"},
        {&CDTMCoreImpl::_DownloadRequest, L"down-1", "OnDownloadFinished down-1", "502"},
    };
    for (const auto& [request, invokeId, finished, status] : transfers) {
        item.full = false;
        // The item becomes full while the frame handles the request to save, so what was written
        // before goes through and the next writing throws. This has to be arranged before the
        // request, because the transfer may reach that point at once.
        frame->During("SaveRequest ST1", [&] { item.full = true; });
        ((*product).*request)(com::Bstr(invokeId).Get(), com::Bstr(L"").Get(), &result);
        // The text of the exception reaches the frame, then the transfer is reported as false, and
        // the view has to hear of an error as well.
        frame->Calls().Await("OnErrorMessage ST1 No room");
        frame->Calls().Await(finished + " false");
        EXPECT_EQ(view->Notifications().Await(status).Text(), status + " Error");
        // The last unlock asks once more to save: not before that may the next row make the item full again.
        frame->Calls().Await("UnlockDataSet ST1");
    }
    product->Terminate();
}

TEST(DTMBaseFrame, ARecordOfTheFrameNamesNoMethod)
{
    rig::RegisterServers();
    struct Product : CDTMBase {
        // Sends the log to the folder shared by the products of this program, where the test can
        // read it back.
        void Callback_ConfigureLogger() override { ConfigureProductLog(GetLogger(), folder.Path(L""), {}); }
        // Fails in the middle of Initialize with an exception of the standard library. Initialize
        // records it and still succeeds, as the assertion below requires.
        void Callback_SetLanguage(std::wstring_view) override { throw std::runtime_error("no texts"); }

        const ProductFolder folder;
    } product;
    const std::size_t logged = product.folder.Log().size();
    ASSERT_TRUE(product.Initialize(nullptr));
    product.Terminate();
    const std::string log = product.folder.Log().substr(logged);
    // Where a method would be named, the record has only a blank before the bracket, unlike the
    // record of Initialize further down. The raw strings end right after the colon, so what
    // follows it is not compared.
    EXPECT_THAT(log, HasSubstr(R"(;" (DTMBase:)"));
    EXPECT_THAT(log, HasSubstr(R"(;"C++ Exception";"no texts";)"));
    EXPECT_THAT(log, HasSubstr(R"(;"CDTMBase::Initialize (DTMBase:)"));
}

} // namespace
