/*
 * Exercises a COM object, its class factory and the module lock through a small server that makes
 * Sample objects. Sample notes its release and destruction in the shared list steps, and the
 * shared value construction decides whether its making succeeds. The fixture resets both before
 * each test, and afterwards drops the factory and expects the module to be unlocked. The tests of
 * Guard and of threads at the end need no fixture.
 */
#include "platform/com/Guard.h"
#include "platform/com/Server.h"
#include "platform/thread/Thread.h"

#include <gmock/gmock.h>

namespace {

constexpr CLSID kSampleId = {0x5A3D7E10, 0x1B2C, 0x4D5E, {0x8F, 0x60, 0x71, 0x82, 0x93, 0xA4, 0xB5, 0xC6}};

std::vector<std::string> steps;
HRESULT construction = S_OK;

class Sample : public com::Object<IPersist> {
public:
    ~Sample() override { steps.emplace_back("destroyed"); }

    STDMETHODIMP GetClassID(CLSID* id) override
    {
        return com::Guard([&] { com::Out(id) = kSampleId; });
    }

private:
    // Both take and drop a reference, which must not delete the object.
    void FinalConstruct() override
    {
        const com::Ptr<IPersist> self(this);
        // With a failure code in construction this throws while self still holds its reference,
        // which is then dropped as the stack unwinds.
        com::Check(construction);
    }
    void FinalRelease() override
    {
        const com::Ptr<IPersist> self(this);
        steps.emplace_back("released");
    }
};

class Outer : public com::Object<ISupportErrorInfo> {
public:
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
};

class ComObject : public testing::Test {
protected:
    void SetUp() override
    {
        steps.clear();
        construction = S_OK;
        ASSERT_EQ(m_server.GetClassObject(kSampleId, IID_IClassFactory, m_factory.PutVoid()), S_OK);
    }

    void TearDown() override
    {
        m_factory.Reset();
        EXPECT_FALSE(com::Module::IsLocked());
    }

    com::Server m_server{L"Sample", {{{kSampleId, L"Sample Class", L"Test.Sample"}, com::Construct<Sample>}}};
    com::Ptr<IClassFactory> m_factory;
};

TEST_F(ComObject, LivesAndLocksTheModuleUntilItsLastReference)
{
    com::Ptr<IPersist> sample;
    ASSERT_EQ(m_factory->CreateInstance(nullptr, IID_IPersist, sample.PutVoid()), S_OK);
    m_factory.Reset();
    EXPECT_TRUE(com::Module::IsLocked());
    EXPECT_EQ(sample.As<IUnknown>().As<IPersist>(), sample);
    EXPECT_FALSE(sample.TryAs<IDispatch>());
    EXPECT_EQ(sample->GetClassID(nullptr), E_POINTER);
    EXPECT_THAT(steps, testing::IsEmpty());

    sample.Reset();
    EXPECT_THAT(steps, testing::ElementsAre("released", "destroyed"));
}

TEST_F(ComObject, ItsFactoryLocksTheModuleOnlyWhileItIsLockedItself)
{
    EXPECT_FALSE(com::Module::IsLocked());
    ASSERT_EQ(m_factory->LockServer(TRUE), S_OK);
    EXPECT_TRUE(com::Module::IsLocked());
    ASSERT_EQ(m_factory->LockServer(FALSE), S_OK);
    EXPECT_FALSE(com::Module::IsLocked());
}

TEST_F(ComObject, AFailedCreationLeavesNothingBehind)
{
    com::Ptr<IUnknown> object;
    EXPECT_EQ(m_server.GetClassObject(CLSID_NULL, IID_IUnknown, object.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(m_factory->CreateInstance(nullptr, IID_IStream, object.PutVoid()), E_NOINTERFACE);
    construction = E_ACCESSDENIED;
    EXPECT_EQ(m_factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid()), E_ACCESSDENIED);
    EXPECT_FALSE(object);
    // Three calls failed, but two of them made an object: an unknown class stops before that,
    // while the missing interface and the failing FinalConstruct each leave one pair.
    EXPECT_THAT(steps, testing::ElementsAre("released", "destroyed", "released", "destroyed"));
}

TEST_F(ComObject, AggregatedItTakesTheOuterIdentity)
{
    const auto outer = com::Make<Outer>();
    com::Ptr<IUnknown> inner;
    // COM lets an outer object ask for nothing but IUnknown when it aggregates, so a request for
    // IPersist is refused.
    EXPECT_EQ(m_factory->CreateInstance(outer->Unknown(), IID_IPersist, inner.PutVoid()), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(m_factory->CreateInstance(outer->Unknown(), IID_IUnknown, inner.PutVoid()), S_OK);

    // inner is the object's own IUnknown. Interfaces got through it delegate to the outer object,
    // so going from IPersist back to IUnknown ends at the outer's.
    EXPECT_EQ(inner.As<IPersist>().As<IUnknown>().Get(), outer->Unknown());
    EXPECT_TRUE(inner.As<IPersist>().TryAs<ISupportErrorInfo>());
    inner.Reset();
    EXPECT_THAT(steps, testing::ElementsAre("released", "destroyed"));
}

TEST(ComGuard, TurnsEveryExceptionIntoAResultAndCarriesTheDescriptionAcross)
{
    EXPECT_EQ(com::Guard([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(com::Guard([] { throw 1; }), E_FAIL);
    EXPECT_EQ(com::Guard([] { return com::Ptr<IPersist>()->GetClassID(nullptr); }), E_POINTER);
    try {
        // Guard makes a plain HRESULT of the exception and Check throws again from it. The HRESULT
        // holds the code alone, so the description has to travel beside it.
        com::Check(com::Guard([] { throw com::Error(E_INVALIDARG, L"No such valve"); }));
        FAIL();
    } catch (const com::Error& error) {
        EXPECT_EQ(error.Code(), E_INVALIDARG);
        EXPECT_EQ(error.Description(), L"No such valve");
    }
}

TEST(ComThread, LocksTheModuleWhileItRunsAndSurvivesAnException)
{
    const win::UniqueHandle proceed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const auto thread = Threading::StartThread([&] {
        WaitForSingleObject(proceed.get(), INFINITE);
        throw std::runtime_error("ends only this thread");
    });
    // The thread cannot pass its wait before the event is set, so the lock is looked at while the
    // thread surely has not ended.
    EXPECT_TRUE(com::Module::IsLocked());
    SetEvent(proceed.get());
    WaitForSingleObject(thread.GetHandle(), INFINITE);
    EXPECT_FALSE(com::Module::IsLocked());
}

} // namespace
