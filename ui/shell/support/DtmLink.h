#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "interfaces/ParameterIds.h"
#include "interfaces/Protocol.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

#include <stdexcept>
#include <string>

class ITextResource;

/// The answer of a question that means Yes, as a notification carries it.
inline constexpr std::wstring_view kAnswerYes = L"6";

/// Says whether the writes that the user's input asks for may go to the device now. The view that is shown holds it.
class IWriteGate {
public:
    virtual ~IWriteGate() = default;
    virtual bool AdmitsWrites() const = 0;
};

/// A write that the gate has refused. Nothing of it has gone into the parameter set or to the device.
class WriteRefused : public std::runtime_error {
public:
    WriteRefused() : std::runtime_error("The write was refused: the readings are stale") {}
};

/// A write asked for by name that the DTM did not take. Its values have been set, but nothing goes to the device.
class WriteNotTaken : public std::runtime_error {
public:
    WriteNotTaken() : std::runtime_error("The DTM did not take the write") {}
};

/// What a user interface asks of its DTM apart from values: session commands, items, and through them the dialogs,
/// which the frame shows. A call that fails throws com::Error, but an item that the DTM refuses goes unnoticed.
///
/// Every write, and every value set for one, passes the gate first, if there is one: a refused one throws WriteRefused.
class CDtmLink {
public:
    CDtmLink(com::Ptr<IParameterAccess> access, ViewType viewType, const ITextResource& texts);

    const com::Ptr<IParameterAccess>& ParameterAccess() const { return m_access; }
    ViewType GetViewType() const { return m_viewType; }
    const ITextResource& Texts() const { return m_texts; }
    /// The text of a key; the empty key has the empty text.
    std::wstring GetText(std::wstring_view key) const;

    /// The gate outlives its time here, or is taken back first.
    void SetWriteGate(const IWriteGate* gate) { m_gate = gate; }
    const IWriteGate* WriteGate() const { return m_gate; }
    /// Throws WriteRefused when the gate refuses writes.
    void CheckWriteAdmitted() const;

    /// These answer false when the DTM's queue does not take the request.
    bool ManageEditSession(SessionCommand command, std::wstring_view detail = {}) const;
    bool ManageEditSession(ViewType viewType, SessionCommand command, std::wstring_view detail = {}) const;
    [[nodiscard]] bool RequestRead(Param::Id id) const;
    [[nodiscard]] bool RequestWrite(Param::Id id) const;
    /// The same, asked for by the requester's name, with which the DTM announces the write: a view tells its own
    /// writes from another window's by it. The DTM sets these no limit, so one that it does not take now it would not
    /// take later either: that throws WriteNotTaken.
    void RequestWriteByName(Param::Id id) const;

    /// The name of this window's user interface among those open on the DTM.
    const std::wstring& Requester() const { return m_requester; }
    void SetRequester(std::wstring requester) { m_requester = std::move(requester); }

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
    const IWriteGate* m_gate = nullptr;
    std::wstring m_requester;
};
