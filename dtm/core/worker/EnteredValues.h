#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

class CCommunicationService;
class IVirtualMemory;

/// The entries that a queued write sends.
struct CarriedEntries {
    /// The write's number, by which an entry knows the first write that was asked to send it.
    std::uint64_t write = 0;
    std::vector<ParameterId> ids{};
};

/// An entry that a running write sends, and what the set held before it.
struct SentEntry {
    ParameterId id = 0;
    std::vector<std::uint8_t> sent{};
    std::vector<std::uint8_t> read{};
};

/// Sees to it that a write sends what the user entered. An entry waits in the online set until the worker gets to its
/// write, and there the answer to an earlier read, or an entry that is refused, takes its place. Safe on any thread.
class CEnteredValues {
public:
    CEnteredValues(IVirtualMemory& online, CCommunicationService& communication)
        : m_online(online), m_communication(communication)
    {
    }

    /// Has `enter` set the parameter, and returns its objection, which is empty when the entry is accepted.
    std::wstring Enter(ParameterId id, const std::function<std::wstring()>& enter);
    /// A view asks for the device's value, and so gives up what it has entered in that record and not asked to write.
    void GiveUpForRead(ParameterId id);
    /// A write of this one is queued: the parameters with an entry that it carries. The entries that no write queued
    /// before it carries are its own, so that only its drop takes them back.
    CarriedEntries CarryInWrite(ParameterId id);
    /// For the write that is about to run: takes refused values out of the set, and puts these entries back. Always
    /// the newest: an earlier write already sends an entry that was made after it was asked for, and a later one then
    /// sends the same again. An entry that a drop took back stays out, unless it was made again since. Answers the
    /// entries that it has put back, for the write's failure.
    std::vector<SentEntry> Restore(const CarriedEntries& carried);
    /// The write was taken out of the queue unrun: its own entries are not sent by a later write, and the set holds
    /// again what was read, and says so, unless a read has brought another value since.
    void Drop(const CarriedEntries& carried);
    /// The write that sent these failed on its way, and the device holds what it held: they go as a drop takes its
    /// entries back. One made again while the write was under way is the user's still.
    void TakeBack(std::span<const SentEntry> sent);

private:
    using Bytes = std::vector<std::uint8_t>;

    /// A number that is out of range is stored all the same.
    struct Refusal {
        Bytes stored;
        Bytes replaced;
    };

    /// The set holds what was read in place of an entry that is taken back.
    void PutBack(ParameterId id, const Bytes& entry, const Bytes& read);
    Bytes ValueOf(ParameterId id) const;
    void SetValue(ParameterId id, const Bytes& value);

    IVirtualMemory& m_online;
    CCommunicationService& m_communication;

    // Under the set's lock.
    std::map<ParameterId, Bytes> m_newest;
    /// What the set held before the entries that are not yet written.
    std::map<ParameterId, Bytes> m_read;
    std::set<ParameterId> m_unwritten;
    /// The write that each entry was first carried by.
    std::map<ParameterId, std::uint64_t> m_owners;
    std::uint64_t m_writes = 0;
    std::map<ParameterId, Refusal> m_refusals;
};
