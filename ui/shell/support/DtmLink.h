#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "interfaces/ParameterIds.h"
#include "interfaces/Protocol.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

class ITextResource;

/// The answer of a question that means Yes, as a notification carries it.
inline constexpr std::wstring_view kAnswerYes = L"6";

/// What a user interface asks of its DTM apart from values: session commands, items, and through them the dialogs,
/// which the frame shows. A call that fails throws com::Error, but an item that the DTM refuses goes unnoticed.
class CDtmLink {
public:
    CDtmLink(com::Ptr<IParameterAccess> access, ViewType viewType, const ITextResource& texts);

    const com::Ptr<IParameterAccess>& ParameterAccess() const { return m_access; }
    ViewType GetViewType() const { return m_viewType; }
    const ITextResource& Texts() const { return m_texts; }
    /// The text of a key; the empty key has the empty text.
    std::wstring GetText(std::wstring_view key) const;

    /// These answer false when the DTM's queue does not take the request.
    bool ManageEditSession(SessionCommand command, std::wstring_view detail = {}) const;
    bool ManageEditSession(ViewType viewType, SessionCommand command, std::wstring_view detail = {}) const;
    [[nodiscard]] bool RequestRead(Param::Id id) const;
    [[nodiscard]] bool RequestWrite(Param::Id id) const;

    /// Empty for an item that the DTM does not answer.
    std::wstring GetItem(std::wstring_view name) const;
    void SetItem(std::wstring_view name, std::wstring_view value = {}) const { SetItem(name, com::Variant(value)); }
    void SetItem(std::wstring_view name, const com::Variant& value) const;

    /// Both return when the user has closed the dialog.
    void ShowError(std::wstring_view key) const { SetItem(L"ErrorDialog", GetText(key)); }
    void ShowInformation(std::wstring_view key) const { SetItem(L"InformationDialog", GetText(key)); }

private:
    com::Ptr<IParameterAccess> m_access;
    ViewType m_viewType;
    const ITextResource& m_texts;
};
