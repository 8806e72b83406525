#include "dtm/core/services/FrameForwarder.h"

#include "dtm/foundation/threading/GIT.h"

#include <utility>

// Nothing is written to the out parameters of a call that goes nowhere: its caller has set them empty.

com::Ptr<IUnknown> CFrameForwarder::Frame(DWORD cookie, REFIID iid)
{
    const com::Ptr<IFdtContainer> container = GetGIT().GetInterface<IFdtContainer>(cookie);
    com::Ptr<IUnknown> frame;
    if (container && FAILED(container->QueryInterface(iid, frame.PutVoid()))) {
        frame.Reset();
    }
    return frame;
}

IUnknown* CFrameForwarder::FindInterface(REFIID iid) noexcept
{
    IUnknown* const found = Extend::FindInterface(iid);
    return found && com::GuardOr(false, [&] { return static_cast<bool>(Frame(*m_container, iid)); }) ? found : nullptr;
}

STDMETHODIMP CFrameForwarder::LockDataSet(BSTR tag, VARIANT_BOOL* result)
{
    return Lend<IFdtContainer>([&](IFdtContainer& frame) { return frame.LockDataSet(tag, result); },
                               [&](IFdtContainer& frame) {
                                   VARIANT_BOOL unlocked = VARIANT_FALSE;
                                   if (result && std::exchange(*result, VARIANT_FALSE) == VARIANT_TRUE) {
                                       frame.UnlockDataSet(tag, &unlocked);
                                   }
                               });
}

STDMETHODIMP CFrameForwarder::GetDtmForSystemTag(BSTR tag, IDtm** dtm)
{
    return Lend<IFdtTopology>([&](IFdtTopology& frame) { return frame.GetDtmForSystemTag(tag, dtm); },
                              [&](IFdtTopology& frame) {
                                  VARIANT_BOOL released = VARIANT_FALSE;
                                  if (dtm && com::Ptr<IDtm>::Adopt(std::exchange(*dtm, nullptr))) {
                                      frame.ReleaseDtmForSystemTag(tag, &released);
                                  }
                              });
}
