#pragma once

#include "rig/common/Ask.h"
#include "rig/frame/Frame.h"

#include "interfaces/Protocol.h"
#include "platform/xml/Document.h"

namespace rig {

inline constexpr std::wstring_view kDtmProgId = L"KestrovanePBDTM.DTMCore";

/// What IParameterAccess::GetParameterDescription answers.
struct ParameterDescription {
    long type = 0;
    xml::Document controlData;

    std::wstring Value() const { return controlData.ValueAt(L"//@value"); }
};

/// One device of the frame's project: a DTM, made from its registration, and the steps that a frame takes with it.
/// A step that returns nothing throws when the DTM refuses it. Any other call is one rig::Ask(device.Dtm(), ...) away.
class Device {
public:
    explicit Device(com::Ptr<Frame> frame, std::wstring systemTag = L"ST1");
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    /// Only lets go of the DTM. Close() is the orderly way.
    ~Device();

    const com::Ptr<IDtm>& Dtm() const { return m_dtm; }
    const std::wstring& SystemTag() const { return m_systemTag; }
    Frame& Host() const { return *m_frame; }
    ProjectNode& Node() const { return m_frame->Node(m_systemTag); }

    /// Either of these takes the DTM to the state "Running".
    void InitNew();
    void Load(const Bytes& dataSet);
    void Config(std::wstring_view userLevel = kPlanningEngineer);
    /// Until then the DTM opens no help and no file dialog.
    void AllowPrivateDialogs(bool allow = true) const;
    void SetCommunication(IFdtCommunication* communication);
    /// Prepares the release, waits for the DTM's event and releases.
    void ReleaseCommunication();
    /// Prepares the release and waits for the DTM's event. The object stays, so that it can still be called.
    void PrepareToRelease();
    /// Whichever of the last two steps the DTM's state still calls for; then lets go of the DTM.
    void Close();
    /// After Close: makes the DTM anew, as a frame does that opens the project again.
    void Reopen();

    Bytes Save() const;

    xml::Document Parameters() const;
    [[nodiscard]] bool SetParameters(const xml::Document& parameters) const;
    /// Changes these two in the parameter document.
    [[nodiscard]] bool SetTagAndAddress(std::wstring_view tag, std::wstring_view busAddress) const;

    /// An attribute of the DTMInfo document: Info(L"state").
    std::wstring Info(std::wstring_view attribute) const;
    /// The ProgID of the control that belongs to a function.
    std::wstring ControlFor(int functionId) const;

    /// These say whether the request was taken; the frame's journal tells how it ended.
    bool Upload(std::wstring_view invokeId) const;
    bool Download(std::wstring_view invokeId) const;
    bool Session(ViewType view, SessionCommand command, std::wstring_view detail = {}) const;

    ParameterDescription Describe(ViewType view, ULONG parameterId) const;
    /// The DTM's objection to the value, or nothing.
    std::wstring SetValue(ViewType view, ULONG parameterId, std::wstring_view value) const;

private:
    void Environment();
    /// Makes a call that the DTM confirms with an event, and waits for that.
    void Prepare(HRESULT (STDMETHODCALLTYPE IDtm::*method)(VARIANT_BOOL*), const std::string& event);

    com::Ptr<Frame> m_frame;
    std::wstring m_systemTag;
    com::Ptr<IDtm> m_dtm;
};

} // namespace rig
