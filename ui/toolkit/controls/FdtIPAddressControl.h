#pragma once

#include "ui/toolkit/controls/base/InputControlBase.h"

#include <list>

/// An IPv4 address in four fields. It is reported in dotted decimal on Enter, and when the focus leaves a changed one.
class CFdtIPAddressControl final : public CInputControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtIPAddressControl";

    explicit CFdtIPAddressControl(const ControlContext& context);

    void Create() override;
    /// In place of Create. A disabled address window makes the control read-only.
    void Attach(HWND label, HWND icon, HWND address);
    std::wstring GetControlType() const override { return kElement; }
    void EnableInput(bool enable) override { m_address.Enable(enable); }
    std::vector<win::WindowHandle> GetInputWindows() const override { return {m_address}; }

private:
    static constexpr wchar_t kNoAddress[] = L"0.0.0.0";

    void ReadValue(const xml::Node& controlData) override;
    std::wstring GetEntry() const override;
    void SubclassFields();
    win::Reply OnAddressMessage(const win::Message& message);
    win::Reply OnFieldMessage(const win::Message& message);
    void Commit();

    /// What the DTM last sent or was last told.
    std::wstring m_value = kNoAddress;
    std::list<win::ContainedWindow> m_fields;
    win::ContainedWindow m_address;
};
