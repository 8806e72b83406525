#pragma once

#include "dtm/DeviceModel/commands/CommandIdentifier.h"
#include "dtm/DeviceModel/communication/IExchangeObserver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCommunicationService;
class IVirtualMemory;

/// A queued write of the online set.
struct CarriedEntries {
    /// The write's number, by which an entry knows the first write that was asked to send it.
    std::uint64_t write = 0;
    /// The parameter that it writes, and with it the record that carries it.
    ParameterId id = 0;
};

/// The online set's bookkeeping. For each parameter the set holds the user's entry while it is still to be written, or
/// else what the device holds as far as the DTM knows; a write sends that. It keeps one record for each parameter that
/// has an entry, a refused value or a write under way, or whose value in the device the DTM does not know, and drops it
/// when there is nothing left to keep. What the device holds is learnt in one place, from every answer of a read and
/// every write that the device has taken, from whichever set; whichever way an entry leaves, the set shows that again.
///
/// The stages of an entry:
///
///     Entered  --CarryInWrite-->  Queued  --OnSending-->  under way  --OnWritten-->  gone: the device holds it
///        |                          |                                --OnCutOff--->  gone: the set shows the device's
///        |                          |                                                value, which is read again
///        |                          '--Drop of its first write-->  gone: the set shows the device's value
///        '--GiveUpForRead-->  GivenUp  --OnRead-->  gone: the set holds the answer
///                                      --ForgetReads-->  gone: the set shows the device's value
///                                      --OnSending-->  gone: the write sends the device's value
///
/// Entering again makes an entry Entered, or keeps it Queued; a write sends the newest that was made before it was
/// composed, in the same hold of the lock, and so what it records as sent is what went out. A write that is cut off on
/// its way leaves what the device holds unknown, and its record is read before a write is composed from it. Safe on any
/// thread: all of it is under the set's lock.
class CEnteredValues final : private IExchangeObserver {
public:
    /// Hears of the exchanges from then on, until it is destroyed.
    CEnteredValues(IVirtualMemory& online, CCommunicationService& communication);
    ~CEnteredValues() override;
    CEnteredValues(const CEnteredValues&) = delete;
    CEnteredValues& operator=(const CEnteredValues&) = delete;

    /// Has `enter` set the parameter, and returns its objection, which is empty when the entry is accepted. A number
    /// that is out of range is stored all the same, and no write sends it.
    std::wstring Enter(ParameterId id, const std::function<std::wstring()>& enter);
    /// A view asks for the device's value, and so gives up what it has entered in that record and not asked to write.
    void GiveUpForRead(ParameterId id);
    /// The reads that were asked for will not all run: what gave way for one goes.
    void ForgetReads();
    /// A write of this one is queued. The entries that no write queued before it carries are its own, so that only its
    /// drop takes them back.
    CarriedEntries CarryInWrite(ParameterId id);
    /// Whether the record of the write must be read before the write is composed: a write of it was cut off.
    bool MustReadBefore(const CarriedEntries& write) const;
    /// The write was taken out of the queue unrun, or it ended before it was composed: its own entries go.
    void Drop(const CarriedEntries& write);

private:
    using Bytes = std::vector<std::uint8_t>;

    enum class Stage {
        None,    ///< No entry: the record is kept for a write under way, a refused value or an unknown device.
        Entered, ///< No write has been asked for.
        Queued,  ///< The first write that was asked to send it takes it back when it is dropped.
        GivenUp, ///< A view has asked to read the record: the answer replaces it, or else what the device holds.
    };

    struct Record {
        ParameterId id = 0;
        /// What the device holds as far as the DTM knows.
        Bytes device{};
        /// False after a write that was cut off: the device is read before a write is composed from it.
        bool known = true;
        Stage stage = Stage::None;
        Bytes entry{};
        /// While it is queued.
        std::uint64_t carrier = 0;
        /// What the write that is under way sends.
        std::optional<Bytes> sent{};
        /// A refused value that the set holds in place of what it would show.
        std::optional<Bytes> refused{};

        bool HasEntry() const { return stage != Stage::None; }
        /// What the device holds once the write under way has gone through.
        const Bytes& Held() const { return sent ? *sent : device; }
        /// What the set holds when no refused value is in the way.
        const Bytes& Shown() const { return HasEntry() ? entry : device; }
    };

    /// For a write of the online set: takes refused values out of the set, and puts into it the newest entries of the
    /// record and, for the rest, what the device holds. An earlier write already sends an entry that was made after it
    /// was asked for. Of any set, what the parameters then hold is what the write under way sends.
    void OnSending(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnRead(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnWritten(const IVirtualMemory& set, std::span<const ParameterId> ids) override;
    void OnCutOff(const IVirtualMemory& set, std::span<const ParameterId> ids) override;

    Record* Find(ParameterId id);
    const Record* Find(ParameterId id) const;
    /// The parameter's record; a new one starts from what the device holds.
    Record& Take(ParameterId id, const Bytes& device);
    /// The entry goes, and the set shows what the device holds, and says so, unless a refused value is in the way.
    /// While a write is under way that is what it sends: should it be cut off, it is taken back with the rest.
    void Leave(Record& record);
    /// Drops the records that keep nothing.
    void Tidy();
    /// The parameters that the record of a read or a write of this one carries.
    std::vector<ParameterId> RecordOf(ParameterId id, CommandDirection direction) const;
    Bytes ValueOf(ParameterId id) const;
    void SetValue(ParameterId id, const Bytes& value);

    IVirtualMemory& m_online;
    CCommunicationService& m_communication;

    // Under the set's lock.
    std::vector<Record> m_records;
    std::uint64_t m_writes = 0;
};
