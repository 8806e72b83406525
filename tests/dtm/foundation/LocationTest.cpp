/*
 * Checks that a CLocation names the function and line in which it is written. Small functions and
 * classes call Here() from the places where naming is hard, such as constructors, destructors,
 * operators, lambdas and templates, and the first test compares the names. The second gives full
 * signatures straight to FunctionNameOf, so that their differing styles are covered on any
 * platform. The last checks the line numbers and the names given as text.
 */
#include "dtm/foundation/errors/Catch.h"
#include "platform/text/Format.h"
#include "tests/dtm/support/Failures.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

CLocation FreeFunction()
{
    return Here();
}

namespace Plant {

// A free function keeps its namespace, while a member is named by its class alone:
// Plant::InNamespace, but CValve::Member.
CLocation InNamespace()
{
    return Here();
}

class CValve {
public:
    // Here() stands in the initializer list and still has to name the constructor. `destroyed` may
    // be null; otherwise it must outlive the object.
    explicit CValve(std::optional<CLocation>* destroyed = nullptr) : m_made(Here()), m_destroyed(destroyed) {}
    ~CValve()
    {
        if (m_destroyed) {
            // The object is gone before anyone could ask it, so the destructor leaves its location
            // outside.
            m_destroyed->emplace(Here());
        }
    }
    // A copy would share `destroyed` and write to it a second time.
    CValve(const CValve&) = delete;
    CValve& operator=(const CValve&) = delete;

    CLocation Made() const { return m_made; }
    CLocation Member() const { return Here(); }
    CLocation operator()() const { return Here(); }
    explicit operator CLocation() const { return Here(); }
    CLocation LambdaInside() const
    {
        // Two lambdas deep, the name is still that of the member around them.
        return [] { return [] { return Here(); }(); }();
    }
    template <class Value>
    CLocation Template(Value) const
    {
        return Here();
    }

private:
    CLocation m_made;
    std::optional<CLocation>* m_destroyed;
};

template <class Value>
struct CHolder {
    CLocation Member() const { return Here(); }
};

} // namespace Plant

TEST(Location, NamesTheFunctionInWhichItIsWritten)
{
    std::optional<CLocation> destroyed;
    {
        // The block ends this object's life, which fills `destroyed` before the table below reads
        // it.
        const Plant::CValve doomed(&destroyed);
    }
    const Plant::CValve valve;
    const std::pair<CLocation, const wchar_t*> cases[] = {
        {FreeFunction(), L"FreeFunction"},
        {Plant::InNamespace(), L"Plant::InNamespace"},
        {valve.Member(), L"CValve::Member"},
        {valve.Made(), L"CValve::CValve"},
        {*destroyed, L"CValve::~CValve"},
        {valve(), L"CValve::operator()"},
        {static_cast<CLocation>(valve), L"CValve::operator CLocation"},
        {valve.LambdaInside(), L"CValve::LambdaInside"},
        {valve.Template(std::wstring()), L"CValve::Template"},
        {Plant::CHolder<std::vector<int>>().Member(), L"CHolder::Member"},
    };
    for (const auto& [location, name] : cases) {
        EXPECT_EQ(location.Function(), name) << location.Source().function_name();
    }
}

TEST(Location, TrimsWhatTheCompilersSay)
{
    // The name ends at the first parameter list, so CFoo::Nested()::Local::Go() gives
    // CFoo::Nested. Spaces inside angle brackets do not end a return type, the parentheses of an
    // anonymous namespace open no parameter list, and the < of an operator opens no template
    // arguments.
    const std::pair<std::string_view, const wchar_t*> cases[] = {
        {"HRESULT CDTMBase::_PrepareToDelete(VARIANT_BOOL*)", L"CDTMBase::_PrepareToDelete"},
        {"virtual HRESULT Fdt::CDTMBase::_PrepareToDelete(VARIANT_BOOL*)", L"CDTMBase::_PrepareToDelete"},
        {"static void CFoo::Static()", L"CFoo::Static"},
        {"const wchar_t* CFoo::Ptr() const", L"CFoo::Ptr"},
        {"const wchar_t *CFoo::Ptr() const", L"CFoo::Ptr"},
        {"auto CFoo::Lambda()::(anonymous class)::operator()() const", L"CFoo::Lambda"},
        {"std::pair<int, std::basic_string<wchar_t> > CFoo::Pair(int)", L"CFoo::Pair"},
        {"decltype(auto) CFoo::Forward(Work&&) [with Work = int]", L"CFoo::Forward"},
        {"void CWorkerQueue<T>::ThreadProc() [with T = std::pair<int, int>]", L"CWorkerQueue::ThreadProc"},
        {"bool CFoo::operator<(const CFoo&) const", L"CFoo::operator<"},
        {"std::wostream& CFoo::operator<<(std::wostream&)", L"CFoo::operator<<"},
        {"CFoo* CFoo::operator->()", L"CFoo::operator->"},
        {"CFoo::Nested()::<lambda()>::<lambda()>", L"CFoo::Nested"},
        {"void CFoo::Nested()::Local::Go()", L"CFoo::Nested"},
        {"void {anonymous}::Anon()", L"Anon"},
        {"void (anonymous namespace)::CFoo::Bar(int)", L"CFoo::Bar"},
        {"ThreadProc", L"ThreadProc"},
        {"", L""},
    };
    for (const auto& [compilerName, name] : cases) {
        EXPECT_EQ(FunctionNameOf(compilerName), name) << compilerName;
    }
}

TEST(Location, PlacesItsNameAtTheLineWhereItIsWritten)
{
    // Both calls of Here() stand on the next line, so both entries of the stack are the same. Keep
    // that statement directly below and on one line.
    const int line = __LINE__;
    const CBaseException failure = FailureOf([] { PassOn(Here(), [] { throw CBaseException(Here(), L"broken"); }); });
    // GoogleTest makes a class from the names of suite and test, so renaming the test changes this
    // text.
    const std::wstring here = text::Format(L"Location_PlacesItsNameAtTheLineWhereItIsWritten_Test::TestBody "
                                           L"(LocationTest:%d)",
                                           line + 1);
    EXPECT_EQ(failure.GetCallStack(), here + L"\n" + here);

    // A name given as text stays as it is, also an empty one.
    EXPECT_EQ(CLocation(L"CFoo::Bar").Function(), L"CFoo::Bar");
    // Without a name, the text starts with the space before the parenthesis.
    EXPECT_THAT(CLocation(L"").Text(), testing::StartsWith(L" (LocationTest:"));
}

} // namespace
