/*
 * Hosts an ActiveX control in a window through a ControlSite and ties it to the frame.
 * Construction goes from window to site to Init to close handler, and Close takes the control down
 * again, whether the frame, the destructor or another caller asks for it.
 */
#include "rig/engineer/FunctionWindow.h"

#include "rig/common/Ask.h"

namespace rig {
namespace {

std::wstring NewInvokeId()
{
    static int opened = 0;
    return L"Function" + std::to_wstring(++opened);
}

} // namespace

FunctionWindow::FunctionWindow(const Device& device, int functionId, HWND parent, com::Ptr<IUnknown> control)
    : m_frame(&device.Host()),
      m_invokeId(NewInvokeId()),
      m_texts(com::Make<TextWatch>(device.Dtm())),
      m_control(control ? std::move(control) : com::CreateInstance<IUnknown>(device.ControlFor(functionId)))
{
    const DWORD style = WS_VISIBLE | WS_CLIPCHILDREN | (parent ? WS_CHILD : WS_POPUP);
    Create({.name = L"FunctionWindow"}, parent,
           {.bounds = {0, 0, kSize.cx, kSize.cy}, .style = style, .exStyle = WS_EX_CONTROLPARENT});
    m_site = com::Make<ControlSite>(m_window);
    m_site->Embed(m_control);
    if (!Ask(m_control, &IDtmActiveXControl::Init, m_invokeId, FunctionCall(functionId),
             static_cast<IDtm*>(m_texts.Get()))) {
        // A constructor that throws gets no destructor call, so the site has to let the control go
        // here. The close handler, which captures this, is not registered yet.
        m_site->Remove();
        throw std::runtime_error("The control refused the DTM");
    }
    m_frame->SetCloseHandler(m_invokeId, [this] { Close(); });
}

FunctionWindow::~FunctionWindow()
{
    com::Guard([this] { Close(); });
    m_frame->SetCloseHandler(m_invokeId, {});
}

bool FunctionWindow::Close()
{
    // After a successful Close there is no control left to ask, so the destructor can call it
    // again.
    if (m_control && !Ask(m_control, &IDtmActiveXControl::PrepareToRelease)) {
        return false;
    }
    m_site->Remove();
    m_control.Reset();
    return true;
}

void FunctionWindow::OnSize()
{
    if (m_site) {
        m_site->Fit();
    }
}

} // namespace rig
