#pragma once

#include "ui/toolkit/controls/base/InputControlBase.h"

/// The ids of the standard Edit menu, which an edit box takes as WM_COMMAND.
enum class EditCommand : WORD {
    Clear = 0xE120,
    ClearAll = 0xE121,
    Copy = 0xE122,
    Cut = 0xE123,
    Paste = 0xE125,
    SelectAll = 0xE12A,
    Undo = 0xE12B,
};

/// An edit box. What the user has typed is validated and reported on Enter and when the focus leaves.
class CFdtTextControl : public CInputControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtTextControl";

    explicit CFdtTextControl(const ControlContext& context);

    void Create() override;
    /// In place of Create. An edit box that is read-only or disabled makes the control read-only.
    void Attach(HWND label, HWND icon, HWND edit, HWND unit);
    std::wstring GetControlType() const override { return kElement; }
    void EnableInput(bool enable) override { Edit().SetReadOnly(!enable); }
    std::vector<win::WindowHandle> GetInputWindows() const override { return {m_edit}; }

    /// Cuts a longer text. A negative length is ignored.
    void SetMaxLength(int length);
    /// Before Create: makes the box wide enough for the longest text.
    void SetSizeToLength(bool sizeToLength) { m_sizeToLength = sizeToLength; }
    void SetPasswordStyle();
    /// Reports the text if the user has changed it since it was last set or reported.
    void CommitEdit();

protected:
    /// Readies the edit box, whether created or attached.
    virtual void PrepareEdit();
    /// Sees the messages of the edit box first.
    virtual win::Reply OnEditMessage(const win::Message& message);

    win::Edit Edit() const { return m_edit.Hwnd(); }

private:
    void ReadValue(const xml::Node& controlData) override;
    std::wstring GetEntry() const override { return m_edit.Text(); }
    win::Reply OnReflected(const win::Message& message);
    win::Reply OnEditCommand(EditCommand command) const;

    int m_maxLength = -1;
    bool m_sizeToLength = false;
    win::ContainedWindow m_edit;
};

/// An edit box for the 64 characters of packed ASCII. Small letters become capitals.
class CFdtPackedAsciiControl final : public CFdtTextControl {
public:
    static constexpr wchar_t kElement[] = L"FdtPackedAsciiControl";

    using CFdtTextControl::CFdtTextControl;

    std::wstring GetControlType() const override { return kElement; }
    static bool IsCharAllowed(wchar_t character);

private:
    void PrepareEdit() override;
    win::Reply OnEditMessage(const win::Message& message) override;
    bool CheckPaste() const;
};
