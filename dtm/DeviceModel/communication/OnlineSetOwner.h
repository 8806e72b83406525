#pragma once

#include "dtm/DeviceModel/commands/CommandIdentifier.h"
#include "dtm/DeviceModel/communication/IExchangeObserver.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CCommunicationService;

/// A write of the online set that a view has asked for, as the set knows it from its asking to its end.
struct OnlineWrite {
    /// Its number; none is 0.
    std::uint64_t ticket = 0;
    /// The parameter that it writes, and with it the record that carries it.
    ParameterId id = 0;
};

/// The one owner of the online set: what was last read from the actuator, the user's entries on their way to it, the
/// writes that are queued and under way. Every road in and out goes through it, and it alone changes the set's values:
/// what the views show, what a write sends and what the project stores all follow from its records, in one hold of the
/// set's lock.
///
/// For each parameter the set shows the user's entry while it is still to be written, or else what the device holds as
/// far as the DTM knows; a write sends exactly that. A value that the parameter refuses never enters the set. It keeps
/// one record for each parameter that has an entry or a write under way, and drops it when there is nothing left to
/// keep. Apart from the records it knows which parameters' device values it has learnt on the present connection, and
/// when: one that it has not is shown as not valid, and read before a write is composed from it; one learnt too long
/// ago is shown as not available. And it knows whether the set holds a coherent snapshot of the device that it knows.
///
/// The stages of an entry:
///
///     Entered  --AskToWrite-->  Queued  --its record is composed-->  under way  --OnWritten-->  gone: the device has
///     it
///        |                        |                                            --OnCutOff--->  gone: the set shows the
///        |                        |                                                            device's value again
///        |                        '--Drop of its first write, or a write that composes nothing-->  gone: likewise
///        '--GiveUpForRead, Discard-->  gone: the set shows the device's value, which a write of the record then sends
///
/// Entering again makes an entry Entered, or keeps it Queued. A read that answers meanwhile tells what the device holds
/// and leaves the entry shown, since the next write sends it. Safe on any thread: all of it is under the set's lock.
class COnlineSetOwner final : private IExchangeObserver, private IDeviceValueIntake {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Hears of the exchanges and takes in every value that the device answers, from then on until it is destroyed.
    /// `images` are those of the online set, which nobody else changes.
    COnlineSetOwner(IVirtualMemory& online, IParameterBufferAdministration& images,
                    CCommunicationService& communication);
    ~COnlineSetOwner() override;
    COnlineSetOwner(const COnlineSetOwner&) = delete;
    COnlineSetOwner& operator=(const COnlineSetOwner&) = delete;

    // ---- A view's entries

    /// Has `enter` set the parameter, and returns its objection, which is empty when the entry is accepted. A refused
    /// value is taken back at once, and every window hears that the set shows what it showed before.
    std::wstring Enter(ParameterId id, const Entry& enter);
    /// Whether some write of the DTM sends the parameter, alone or with others of its record. What none sends is the
    /// device's alone to tell: an entry of it would never reach the device, and yet windows, and whatever judges the
    /// device by what they show, would take it for the device's.
    bool IsSentByAWrite(ParameterId id) const;
    /// A view asks for the device's value, and so gives up what it has entered in that record and not asked to write:
    /// the set shows what the device holds, as far as the DTM knows, until the answer tells it anew.
    void GiveUpForRead(ParameterId id);
    /// The user throws away what the windows hold and has not asked to write.
    void Discard();
    /// A view's read of the parameter's record, which `read` runs. True when the device told what it holds of the
    /// parameter: an answer that brings nothing is no failure of the exchange, and yet the view has learnt nothing.
    bool Read(ParameterId id, const std::function<void()>& read);

    // ---- Writes

    /// A view asks to write the parameter's record. The entries that no write asked for before carries are this one's,
    /// so that only its end takes them back. `queue` puts the write in the worker's queue, or answers false, and then
    /// the write goes as a dropped one does. The answer is `queue`'s.
    bool AskToWrite(ParameterId id, const std::function<bool(const OnlineWrite&)>& queue);
    /// Whether the record of the write must be read before it is composed: the device's value of a parameter in it that
    /// no entry replaces has not been learnt on this connection, or a write of it was cut off, and the read of the
    /// record would tell it. After that read, false once the set knows what the write composes from.
    bool MustReadBefore(const OnlineWrite& write) const;
    /// Runs the write with `send`, which has the communication service write its record. Answers what it sent of its
    /// parameter, as text, taken as it was composed: an entry made while the write is on its way is not what went out.
    /// Empty for an id that only names a command. None when nothing was composed, for a parameter that is not written;
    /// the write then still waits for its Drop.
    std::optional<std::wstring> Write(const OnlineWrite& write, const std::function<void()>& send);
    /// The write ends unsent: its own entries go, and the set shows again what the device holds. True when it had not
    /// been composed, so that the view that asked for it is to hear that it is gone; false for a write that went out,
    /// or one that has been dropped already.
    bool Drop(const OnlineWrite& write);

    // ---- The device and the project

    /// A new connection, which may reach another actuator or one set up anew: no device value is known any longer. The
    /// communication service says so of each connection that it makes, whoever asked for it.
    void ForgetDevice();
    /// Which device the set's values are of, as a number that each ForgetDevice and each Load makes new.
    std::uint64_t Device() const;

    // ---- The snapshot

    /// Whether the set holds a coherent snapshot of the device that it knows now. A new connection or a Load makes a
    /// snapshot old.
    bool HoldsSnapshot() const;
    /// The set holds a coherent snapshot of the device that Device named when the snapshot's reads began, and the
    /// parameters' hooks hear of its values. Of a device that is no longer the one the set knows, it is old at once,
    /// and no hook hears of it.
    void NoteSnapshot(std::uint64_t device);
    /// The set holds no coherent snapshot.
    void ForgetSnapshot();
    /// What the project stores: the set with what the device held in place of every entry.
    Bytes StoredImage() const;
    /// Has `look` see the set as the device holds it, as far as the DTM knows: what the device held in place of every
    /// entry and of every write under way. Whatever judges the device looks here, never at what the windows show.
    void LookAtDevice(const std::function<void(const IVirtualMemory&)>& look) const;
    /// Has `look` see the set as the windows show it: the user's entries over what the device holds, in one hold.
    void LookAtShown(const std::function<void(const IVirtualMemory&)>& look) const;
    /// A stored image, as StoredImage wrote it: what a device held once, and so nothing that is known of the device
    /// that is connected next. The entries go with it. An image that is shorter than the set leaves the rest as it is.
    void Load(const Bytes& image);

private:
    enum class Stage {
        None,    ///< No entry: the record is kept for a write under way.
        Entered, ///< No write has been asked for.
        Queued,  ///< The first write that was asked to send it takes it back when it ends unsent.
    };

    struct Record {
        ParameterId id = 0;
        /// What the device holds as far as the DTM knows.
        Bytes device{};
        Stage stage = Stage::None;
        Bytes entry{};
        /// While it is queued.
        std::uint64_t carrier = 0;
        /// What the write that is under way sends.
        std::optional<Bytes> sent{};
        /// Whether that write was composed from this set, which then shows what it sends. A download's is composed
        /// from the offline set, and this set shows what it sent only once the device has taken it.
        bool composedHere = false;

        bool HasEntry() const { return stage != Stage::None; }
        /// What the set shows where no entry replaces it.
        const Bytes& Held() const { return sent && composedHere ? *sent : device; }
        /// What the set shows of the parameter.
        const Bytes& Shown() const { return HasEntry() ? entry : Held(); }
    };

    /// For a write of the online set: puts into the set the newest entries of the record and, for the rest, what the
    /// device holds. An earlier write already sends an entry that was made after it was asked for. Of any set, what the
    /// parameters then hold is what the write under way sends. A write that Write runs throws instead, and sends
    /// nothing, when the exchange has connected anew since Write began, or a device value that it would send is not
    /// known.
    void OnSending(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnWritten(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnCutOff(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnConnected() override { ForgetDevice(); }

    /// A read answer: what the device holds. The set shows it, or an entry that the answer overtook, since the next
    /// write sends that; either way it is announced, so that every window shows it.
    void Take(ParameterId id, ByteView bytes) override;
    /// Whether the device's value has been learnt on the present connection, by a read or a write that went through.
    bool Knows(ParameterId id) const override;
    /// When it was learnt; a parameter of the set whose device value it has not learnt is of no time at all.
    std::optional<std::chrono::sys_seconds> LearntAt(ParameterId id) const override;
    /// The device may hold something else by now: a read that will not come, or a parameter that an edit of another
    /// one changes in the device.
    void Forget(ParameterId id) override;

    Record* Find(ParameterId id);
    const Record* Find(ParameterId id) const;
    /// The parameter's record; a new one starts from what the device holds.
    Record& Take(ParameterId id, const Bytes& device);
    /// The entry goes, and the set shows what the device holds.
    void Leave(Record& record);
    /// Puts into the set what the record shows. Announced, as a read value is, so that another window that showed
    /// something else shows it too; or quietly, where an exchange announces it itself.
    void Show(const Record& record, bool announce);
    /// Drops the records that keep nothing.
    void Tidy();
    /// Under the lock.
    bool DropHeld(const OnlineWrite& write);
    /// The parameters that the record of a read or a write of this one carries.
    std::vector<ParameterId> RecordOf(ParameterId id, CommandDirection direction) const;
    Bytes ValueOf(ParameterId id) const;
    /// The device holds what the set takes it to hold of the parameter.
    void Learn(ParameterId id);
    /// Whether a write of the parameter's record would send a device value that the read of the record tells and that
    /// has not been learnt on the present connection. Under the lock.
    bool SendsUnknown(ParameterId id) const;

    IVirtualMemory& m_online;
    IParameterBufferAdministration& m_images;
    CCommunicationService& m_communication;

    // Under the set's lock.
    std::vector<Record> m_records;
    struct Learnt {
        std::chrono::sys_seconds at{};
        /// Which learning it was, counted from 1 up, so that a read can tell what it has taught.
        std::uint64_t number = 0;
    };
    /// The parameters whose device values have been learnt on the present connection, and when.
    std::map<ParameterId, Learnt> m_learnt;
    std::uint64_t m_learnings = 0;
    /// The writes that have been asked for and neither composed nor dropped.
    std::vector<std::uint64_t> m_waiting;
    struct Composing {
        OnlineWrite write;
        /// The device that the set knew when Write began.
        std::uint64_t device = 0;
    };
    /// The write that Write runs, until it is composed.
    std::optional<Composing> m_composing;
    /// What the write that Write runs sent of its parameter, once it is composed.
    std::optional<std::wstring> m_composed;
    std::uint64_t m_device = 0;
    /// The device of which the set holds a coherent snapshot, while it does.
    std::optional<std::uint64_t> m_snapshot;
    std::uint64_t m_writes = 0;
};
