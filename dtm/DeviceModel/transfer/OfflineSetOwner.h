#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/ports/IDataSetState.h"
#include "platform/thread/Locks.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CParameters;
class IDTMHost;

/// The one owner of the offline set: the configuration that the frame stores. Every road in and out of it goes through
/// here, the user's edits, an Apply, an upload and a download, a loaded project, a write that makes the device differ,
/// and what the DTM says of the set (its data-set state, whether the device was modified) follows from what is held
/// here, under one lock.
///
/// The values live in the offline parameter set: its applied image, which is stored and downloaded, and its working
/// image, which the views show and edit. Outside a transfer the working image is the applied one with the user's edits
/// over it. A transfer has the set to itself: what it reads, an upload's values and a download's read-back, goes into
/// an image of its own that nobody sees, while the set shows and stores what it held at its start; at its end the read
/// values are put in whole, or none of them. An Apply that comes meanwhile is carried out once the transfer has ended.
/// The user's edits are kept here by parameter as long as a transfer runs, so that neither its reads nor its end can
/// lose, revive or mix them.
class COfflineSetOwner final : public IDataSetState, private IDeviceValueIntake {
public:
    enum class TransferKind { Upload, Download };

    /// Held by a transfer for as long as it runs. Its end puts in what an upload read, or puts back the set of its
    /// start, and carries out an Apply that waited.
    class CTransfer {
    public:
        CTransfer(COfflineSetOwner& owner, TransferKind kind);
        ~CTransfer();
        CTransfer(const CTransfer&) = delete;
        CTransfer& operator=(const CTransfer&) = delete;

        /// The whole set went across: the set and the device agree from the end of the transfer on.
        void Succeeded() { m_succeeded = true; }
        /// Whether the device has delivered a value of the parameter since the transfer began.
        bool HasRead(ParameterId id) const;
        /// Runs `move` with the offline set selected, so that the exchanges write from it and what they read is taken
        /// aside. Before and after, as during the check of the device, the exchanges go to the online set. Nothing
        /// else selects the offline set.
        void Move(const std::function<void()>& move) const;

    private:
        COfflineSetOwner& m_owner;
        bool m_succeeded = false;
    };

    /// `images` are those of the offline set, which nobody else changes.
    COfflineSetOwner(CParameters& parameters, IParameterBufferAdministration& images, IDTMHost& dtm);
    ~COfflineSetOwner() override;
    COfflineSetOwner(const COfflineSetOwner&) = delete;
    COfflineSetOwner& operator=(const COfflineSetOwner&) = delete;

    /// From now on an edit is kept apart from the applied values until it is applied, and every value that the device
    /// delivers to the set is taken in here, until the owner is destroyed. Once, when the set is filled.
    void BeginEditing();
    /// Enters a value through `enter`, which answers the refusal's message or nothing. A refused value is taken back,
    /// so that it enters neither image.
    std::wstring Edit(ParameterId id, const Entry& enter);
    /// Throws away the edits that were not applied; what an Apply that waits for a transfer commits stays in view.
    void Discard();
    /// Commits the edits. Never waits for a transfer. The views hear of each value whose edit it took, which is an edit
    /// no longer.
    void Apply();
    /// Asks the user, with the text of the key, whether the edits that were not applied may be thrown away. If so, it
    /// throws away those that still hold what they held when asked: at once, or during a transfer once it puts in
    /// what it read, whole; a transfer that fails or is cancelled leaves them edits. True when the user agreed or
    /// there was none.
    bool ConfirmDiscard(std::wstring_view titleKey, std::wstring_view questionKey);

    /// Lets `read` see the set as the views show it, in one hold of the owner.
    void Read(const std::function<void(const IVirtualMemory& set)>& read) const;

    /// A project was loaded: its stored image of the applied values, which replaces the edits too.
    void LoadImage(const std::function<void(CBinaryBuffer&)>& overwrite);
    /// The applied values that the frame stores: during an upload those of its start.
    CBinaryBuffer StoredImage() const;
    /// Whether those differ from what was stored or loaded last, which MarkStored notes.
    bool IsImageChangedSinceStored() const;
    void MarkStored();
    /// Makes a change that a transfer must not see half made, such as a new bus address, or reads the device outside
    /// any transfer, unless a transfer runs: then it answers false and does nothing. No transfer begins before it is
    /// done.
    bool UnlessTransferring(const std::function<void()>& change);

    DataSetStatus GetDataSetStatus() const override;
    void Describe(const std::function<void(const DataSetStatus&, bool changed)>& describe) const override;
    void Store(const std::function<bool(bool keepUnread)>& write,
               const std::function<void(const DataSetStatus& status)>& store) override;
    bool IsStateChangedSinceStored() const override;
    bool IsChangedSinceStored() const override;
    void Load(const std::optional<DataSetStatus>& stored, const std::function<bool()>& putIn) override;
    void NoteDeviceWritten() override;
    void NoteChangedByFrame() override;

private:
    using Lock = std::unique_lock<Threading::CCriticalSection>;
    using Edits = std::map<ParameterId, std::vector<std::uint8_t>>;

    struct Transfer {
        TransferKind kind;
        /// The applied image at the start of an upload: what is stored while the upload reads into the set.
        std::optional<CBinaryBuffer> applied;
        /// The edits that the user agreed to lose, as they were when asked. They go at the end of a transfer that
        /// went across whole.
        Edits discarding;
    };

    /// What a transfer has read, in the order of its first read. Under the sets' lock, which the reads hold.
    using Reads = std::vector<std::pair<ParameterId, std::vector<std::uint8_t>>>;

    /// A value from the device, which goes aside while a transfer moves values; at any other time none may enter the
    /// set, and it throws.
    void Take(ParameterId id, ByteView bytes) override;
    /// What an Apply that waits for the transfer's end commits of the parameter: it is applied from the user's side.
    std::optional<ByteView> AppliedValue(ParameterId id) const override;
    /// Stores what the transfer read as values from the device; the ids that the views must hear of.
    std::vector<ParameterId> PutIn(const Reads& reads) const;

    IVirtualMemory& Set() const;
    /// Takes out of `edits` those of `asked` that still hold the bytes given there, or every edit without it; their
    /// ids.
    static std::vector<ParameterId> DropAsked(Edits& edits, const std::optional<Edits>& asked);
    /// Throws away at once the edits that DropAsked takes out. It lets go of `lock` to tell of it.
    void DiscardEdits(Lock& lock, const std::optional<Edits>& asked);
    void BeginTransfer(TransferKind kind);
    /// Selects the offline set for a transfer's exchanges, or the online one again.
    void SelectForTransfer(bool moving);
    void EndTransfer(bool succeeded);
    /// During a transfer: whether these are the applied bytes of the parameter at the transfer's start.
    bool IsAsAtStart(ParameterId id, ByteView bytes) const;
    /// The parameters of which the set holds an edit that no Apply has taken.
    std::vector<ParameterId> EditedIds() const;
    /// The user's edits as the working image holds them.
    Edits EditsInSet() const;
    /// Makes the working image the applied one with the edits over it.
    void LayOver(const Edits& edits) const;
    /// Adds to `changed` the ids whose working value differs from the one in `shown`.
    void AddChanged(const CBinaryBuffer& shown, std::vector<ParameterId>& changed) const;
    /// The applied image with the edits over it, as an Apply commits them. True when the applied values changed.
    bool CommitOver(const Edits& edits) const;
    /// Tells the views of `shown` (values that changed under them, or whose edits went), the frame of the change, and
    /// the DTM of its state. It lets go of the lock for that, since the frame may call back.
    void Conclude(Lock& lock, bool committed, const std::vector<ParameterId>& shown);
    /// The one place where the state changes. The state that a project stored beside a set that could not be put in
    /// goes from the first change on.
    void ChangeStatus(const DataSetStatus& status);
    /// Tells the DTM of what changed in the state since it was told last. One caller tells at a time, without the
    /// lock, and goes on until what it told is what the owner holds; a change made meanwhile is told by that caller.
    void Announce();

    CParameters& m_parameters;
    IParameterBufferAdministration& m_images;
    IDTMHost& m_dtm;

    /// Not the runtime's recursive mutex: its destructor leaves the runtime's record of it behind.
    mutable Threading::CCriticalSection m_mutex;
    std::optional<Transfer> m_transfer;
    /// During a transfer: the user's edits that no Apply has taken, each as the user made it last.
    Edits m_edits;
    /// During a transfer: what the Applies that wait for its end commit. Changed under the sets' lock too, under which
    /// the set asks for it.
    Edits m_applied;
    Reads m_reads;
    /// Whether a transfer's exchanges have the offline set selected. Under the sets' lock, as the selection changes.
    bool m_moving = false;
    DataSetStatus m_status;
    /// After a load whose set could not be put in, while the project keeps that set as it came and the owner holds the
    /// one of before in its place: the state that the project stored beside it, until the owner's own state changes.
    /// Gone once the set is written as the DTM's own, and from a transfer that succeeded on, for the device then holds
    /// the owner's set.
    struct Unread {
        std::optional<DataSetStatus> stored;
    };
    std::optional<Unread> m_unread;
    /// What the DTM was told last, and whether a caller is telling it.
    DataSetStatus m_told;
    bool m_telling = false;
    /// What was stored or loaded last; nothing before the first time.
    std::optional<DataSetStatus> m_storedStatus;
    std::optional<CBinaryBuffer> m_storedImage;
};
