#include "interfaces/HelmsgateSatellite.h"
#include "interfaces/ParameterIds.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Handles.h"
#include "platform/com/InterfaceTable.h"
#include "platform/com/Module.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "platform/text/Encoding.h"
#include "rig/common/Servers.h"
#include "rig/engineer/Settler.h"
#include "rig/frame/Marker.h"
#include "rig/screenshot/Screenshot.h"
#include "rig/user/FileDialogUser.h"
#include "tests/support/GraphicsObjects.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/support/ViewTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>

#include <msxml2.h>
#include <tlhelp32.h>
#include <winternl.h>

__CRT_UUID_DECL(IXMLDOMDocument, 0x2933BF81, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMSchemaCollection, 0x373984C8, 0xB845, 0x449B, 0x91, 0xE7, 0x45, 0xAC, 0x83, 0x03, 0x6A, 0xDE)

namespace {

using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int kDashboard = 1;
constexpr int kAlarms = 2;
constexpr int kActuatorView = 41;
constexpr int kRelays = 68;
constexpr int kFaultHistory = 24;
constexpr int kRootPage = 1000;
constexpr int kToggleNavigation = 10;

constexpr int kCommunicationPane = 0;
constexpr int kSourcePane = 2;
constexpr int kUserPane = 7;
constexpr int kViewPane = 9;

constexpr int kPositionBox = 618;
constexpr int kOpenTorque = 234;
constexpr int kCloseTorque = 242;
constexpr int kTorqueBoost = 609;
constexpr int kEnableOpenLimit = 310;
constexpr int kRetrieve = 301;
constexpr int kFirstRelayBoard = 1;
constexpr int kRelaysRetrieve = 643;
constexpr int kFaultHistoryGrid = 289;
constexpr int kAlarmAnnunciatorLink = 309;
constexpr int kAlarmAnnunciator = 21;
constexpr int kAnnunciatorsBack = 326;
constexpr int kActiveAlarms = 1968;
constexpr int kTravelHistogram = 32;
constexpr int kHistogramLoad = 693;

/// The dashboard's first round of reads ends with this one.
constexpr char kDashboardsLastRead[] = "read 16";

class OnlineControlTest : public ViewTest {
protected:
    /// How a frame lets go of a closed window's module: it keeps it loaded, or frees the libraries that nothing uses,
    /// and the module is loaded again for the next window. A frame that closes the project and opens it again between
    /// the windows lets go of the DTM too, whose module is then unloaded and loaded again as well.
    enum class Modules { Kept, Freed, FreedWithTheProject };
    /// What the engineer does in each window before closing it: waits for the online dashboard, or goes to every
    /// view of the tree.
    enum class Visits { Dashboard, EveryView };

    /// Opens and closes the online and the offline window over and over, and expects each cycle after the first to
    /// leave nothing more than the one before it.
    void ExpectCyclesToLeaveNothingBehind(Modules modules, Visits visits = Visits::Dashboard);

    static bool IsLoaded(const wchar_t* library) { return GetModuleHandleW(library) != nullptr; }

    /// The cable is pulled and put back: the next read is cut off, the user agrees to connect again, and the control
    /// hears of the identity check on the new connection once the DTM has settled.
    void ConnectAnew(rig::Engineer& engineer)
    {
        bus->Requests().Clear();
        bus->Answer("read", rig::Reply::Abort);
        frame->PressInNextDialog(L"buttonYes");
        engineer.TickUntil([&] { return bus->Requests().Count("read 33") > 0; });
        engineer.Settle();
        engineer.Tick(2);
    }

    /// Opens the project again as it was saved: a new DTM of the device, loaded from the data set and given the bus.
    void Reopen(rig::Device& of, const rig::Bytes& dataSet)
    {
        of.Reopen();
        of.Load(dataSet);
        of.Config();
        of.SetCommunication(bus.Get());
    }

    /// Presses a key on the control that has the focus, through the frame's message queue, whose hook sees it first,
    /// and its loop, which gives it to the user interface's TranslateAccelerator before it dispatches what is left.
    /// `held` are the modifiers that are down meanwhile, such as VK_CONTROL.
    static void PressInTheQueue(rig::Engineer& engineer, UINT key, std::initializer_list<UINT> held = {})
    {
        PressTogetherInTheQueue(engineer, {key}, held);
    }
    /// The same for keys pressed one after the other, whose messages are queued together, as a program that posts
    /// keys queues them, for the control that has the focus before the first.
    static void PressTogetherInTheQueue(rig::Engineer& engineer, std::initializer_list<UINT> keys,
                                        std::initializer_list<UINT> held = {})
    {
        constexpr LPARAM kDown = 1;
        constexpr LPARAM kUp = 0xC0000001;
        const auto hold = [held](bool down) {
            BYTE keys[256]{};
            GetKeyboardState(keys);
            for (const UINT modifier : held) {
                keys[modifier] = down ? 0x80 : 0;
            }
            SetKeyboardState(keys);
        };
        hold(true);
        // With Alt, a key comes as the system's, but for one with Ctrl too, which comes as a plain key, as AltGr does.
        const auto isHeld = [held](UINT modifier) { return std::ranges::find(held, modifier) != held.end(); };
        const bool alt = isHeld(VK_MENU) && !isHeld(VK_CONTROL);
        constexpr LPARAM kWithAlt = 1 << 29;
        const HWND focus = GetFocus();
        for (const UINT key : keys) {
            PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, kDown | (alt ? kWithAlt : 0));
            PostMessageW(focus, alt ? WM_SYSKEYUP : WM_KEYUP, key, kUp | (alt ? kWithAlt : 0));
        }
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (!engineer.Window().Translate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        hold(false);
        engineer.Settle();
    }
    /// Presses a key as PressInTheQueue does, and answers whether the control left it to the frame.
    static bool IsLeftToTheFrame(rig::Engineer& engineer, UINT key, std::initializer_list<UINT> held = {})
    {
        engineer.Window().TakeKeysLeft();
        PressInTheQueue(engineer, key, held);
        return std::ranges::any_of(engineer.Window().TakeKeysLeft(), [key](const MSG& message) {
            return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam == key;
        });
    }
};

/// Under some hosts the marshaller of a call from another apartment keeps a block on the callee's side for every
/// VARIANT that the call takes by value, as the DTM's IUpdateUI::UpdateUI does, whatever the callee does with it: where
/// the caller passes such an argument by its address, as in 64 bit, the marshaller makes the callee a copy, empties it
/// when the call returns, and leaves its block. The block is the emptied VARIANT followed by the marshaller's record of
/// the allocation: "LMEM", the length before it, and a link. No memory of ours has that form: an object of ours, a
/// text, or a VARIANT that we fail to clear lies in a block without the record, and no interface between the DTM and
/// its user interfaces hands the receiver memory of the marshaller's to free.
bool IsMarshallersEmptiedVariant(const PROCESS_HEAP_ENTRY& entry)
{
    struct Record {
        char magic[4];
        ULONG length;
        ULONG reserved;
        void* next;
    };
    if (entry.cbData != sizeof(VARIANT) + sizeof(Record)) {
        return false;
    }
    const auto* data = static_cast<const std::byte*>(entry.lpData);
    VARIANT value;
    Record record;
    std::memcpy(&value, data, sizeof value);
    std::memcpy(&record, data + sizeof value, sizeof record);
    return std::memcmp(record.magic, "LMEM", sizeof record.magic) == 0 && record.length == sizeof value &&
           V_VT(&value) == VT_EMPTY;
}

/// The runtime's mutex makes its event only when a thread first has to wait for it, and keeps it as long as the mutex
/// lives: in a record of its own, in the runtime's heap, which holds the mutex's state, its kind, the event, its
/// recursion and its owner. Such an event stands for the mutex, whose owner is a block that is counted.
struct MutexRecord {
    LONG state;
    LONG kind;
    HANDLE event;
    ULONG recursion;
    DWORD owner;
};

/// The events that the mutexes of the process keep, found in every heap of the process but the counter's own.
std::pmr::vector<HANDLE> MutexEvents(HANDLE ownHeap);

/// The events that the marshaller's connections keep for their next read or write (KeepingConnections), in order.
std::pmr::vector<HANDLE> KeptConnectionEvents();

/// The type of what a handle is a handle to, such as "Event".
std::wstring TypeOf(HANDLE handle)
{
    alignas(PUBLIC_OBJECT_TYPE_INFORMATION) std::byte type[512]{};
    const auto& name = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(type)->TypeName;
    NtQueryObject(handle, ObjectTypeInformation, type, sizeof type, nullptr);
    return std::wstring(name.Buffer ? name.Buffer : L"", name.Length / sizeof(wchar_t));
}

/// What is left in the process of the user interfaces that have been open: the handles, the threads, the windows of
/// every thread and the blocks of the heaps that our modules use (IsCounted), which the DTM, the user interfaces, the
/// threading runtime and the system's controls share. The records of the system's subclassing are among the blocks. A
/// timer of ours lives on a window (win::WindowHandle::StartTimer starts none without one), and goes with it.
struct Remains {
    /// All but the events of mutexes and those that the marshaller's connections keep.
    std::size_t handles = 0;
    std::size_t threads = 0;
    std::size_t windows = 0;
    /// The fonts, bitmaps, brushes, device contexts, icons and the rest, which neither the handles nor the blocks show.
    GraphicsObjects graphics{OwnHeap()};
    /// The lowest thread-local slot that is free: one that a module keeps after it is unloaded raises it.
    DWORD freeSlot = 0;
    /// All but the marshaller's emptied VARIANTs and the C runtime's records of the threads that live.
    std::size_t blocks = 0;
    std::size_t emptiedVariants = 0;
    std::size_t threadRecords = 0;

    /// A busy block, as far as it takes to name it.
    struct Block {
        const void* address;
        std::size_t size;
        std::array<std::byte, 40> head;
        /// Which of the process's heaps holds it, in the order in which the system lists them.
        std::size_t heap;

        static Block Of(const PROCESS_HEAP_ENTRY& entry, std::size_t heap)
        {
            Block block{entry.lpData, entry.cbData, {}, heap};
            std::memcpy(block.head.data(), entry.lpData, std::min<std::size_t>(entry.cbData, block.head.size()));
            return block;
        }
    };
    /// The blocks that `blocks` counts. They are kept in a heap of their own, which the counting passes over and
    /// keeping them does not change.
    std::pmr::vector<Block> busy{&OwnHeap()};
    /// The handles that `handles` counts. Braces around the resource alone would make it the first handle of a list in
    /// the C runtime's heap, which each count that is kept would hold there.
    std::pmr::vector<HANDLE> ownHandles{std::pmr::polymorphic_allocator<HANDLE>(&OwnHeap())};
    /// What each of `ownHandles` was a handle to when it was counted: its type, and for a thread, its id.
    struct HandleKind {
        std::array<wchar_t, 16> type;
        DWORD thread;
    };
    std::pmr::vector<HandleKind> handleKinds{&OwnHeap()};
    /// The workers of the system's thread pool that are not inside a call of ours, which `threads` leaves out, and the
    /// records of all its workers, which `blocks` and the count of the marshaller's heap leave out (PoolRecords). The
    /// system keeps idle workers on its own time; one that stays inside a call of ours is a thread of ours.
    std::size_t poolWorkers = 0;
    std::size_t poolRecords = 0;
    /// The threads that `threads` and `poolWorkers` count: their ids, where each started, whether it is a worker of the
    /// system's pool, and whether it is inside a call of ours.
    struct Thread {
        DWORD id;
        const void* start;
        bool pool;
        bool inside;

        bool Counted() const { return !pool || inside; }
    };
    std::pmr::vector<Thread> threadList{&OwnHeap()};

    class Heap : public std::pmr::memory_resource {
    public:
        HANDLE Handle() const { return m_heap; }

    private:
        HANDLE m_heap = HeapCreate(0, 0, 0);
        void* do_allocate(std::size_t bytes, std::size_t) override { return HeapAlloc(m_heap, 0, bytes); }
        void do_deallocate(void* block, std::size_t, std::size_t) override { HeapFree(m_heap, 0, block); }
        bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
    };

    static Heap& OwnHeap()
    {
        static Heap heap;
        return heap;
    }
};

std::pmr::vector<HANDLE> MutexEvents(HANDLE ownHeap)
{
    std::pmr::vector<HANDLE> events(&Remains::OwnHeap());
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (const HANDLE heap : std::span(heaps).first(count)) {
        if (heap == ownHeap) {
            continue;
        }
        HeapLock(heap);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            MutexRecord record;
            if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) || entry.cbData != sizeof record) {
                continue;
            }
            std::memcpy(&record, entry.lpData, sizeof record);
            // Unlocked, locked, or with waiters; plain, checking or recursive.
            constexpr LONG kStates = 3;
            constexpr LONG kKinds = 3;
            if (record.event && record.state >= 0 && record.state < kStates && record.kind >= 0 &&
                record.kind < kKinds) {
                events.push_back(record.event);
            }
        }
        HeapUnlock(heap);
    }
    std::ranges::sort(events);
    return events;
}

/// The module that an address lies in, with the offset there, which the module's symbols name.
std::string Where(const void* target)
{
    HMODULE module = nullptr;
    wchar_t name[MAX_PATH]{};
    if (!target ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const wchar_t*>(target), &module) ||
        !GetModuleFileNameW(module, name, MAX_PATH)) {
        return {};
    }
    char offset[24];
    std::snprintf(offset, sizeof offset, "+%zx",
                  static_cast<std::size_t>(static_cast<const char*>(target) - reinterpret_cast<const char*>(module)));
    return text::ToUtf8(std::wstring_view(name).substr(std::wstring_view(name).rfind(L'\\') + 1)) + offset;
}

/// A block's address, size, and first bytes in hex and as UTF-16 text.
std::string Described(const Remains::Block& block)
{
    const std::size_t shown = std::min(block.size, block.head.size());
    char part[64];
    std::snprintf(part, sizeof part, "%zu %p %6zu ", block.heap, block.address, block.size);
    std::string text = part;
    for (std::size_t at = 0; at < block.head.size(); ++at) {
        std::snprintf(part, sizeof part, at < shown ? "%02x" : "  ", static_cast<unsigned>(block.head[at]));
        text += part;
    }
    text += " \"";
    for (std::size_t at = 0; at + 1 < shown; at += 2) {
        const auto unit = static_cast<unsigned>(block.head[at]) | static_cast<unsigned>(block.head[at + 1]) << 8;
        text += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '.';
    }
    text += "\"";
    // The modules that its first words point into, which tell who made it.
    for (std::size_t at = 0; at + sizeof(void*) <= shown; at += sizeof(void*)) {
        const void* target = nullptr;
        std::memcpy(&target, block.head.data() + at, sizeof target);
        if (const std::string where = Where(target); !where.empty()) {
            text += " " + where;
        }
    }
    return text + "\n";
}

/// The sizes of which `now` has more blocks than `before`, with how many more: where a module was loaded again, its
/// blocks stand elsewhere, and these tell what is more where the addresses do not.
std::string GrownSizes(std::span<const Remains::Block> before, std::span<const Remains::Block> now)
{
    std::map<std::size_t, std::ptrdiff_t> more;
    for (const Remains::Block& block : now) {
        ++more[block.size];
    }
    for (const Remains::Block& block : before) {
        --more[block.size];
    }
    std::string text = "Sizes with more blocks:";
    for (const auto& [size, count] : more) {
        if (count > 0) {
            text += " " + std::to_string(size) + " (+" + std::to_string(count) + ")";
        }
    }
    return text + "\n";
}

/// The blocks of `now` that were not in `before`, each followed by the busy blocks that its first bytes point to.
std::string NewBlocks(std::span<const Remains::Block> before, std::span<const Remains::Block> now)
{
    const auto key = [](const Remains::Block& block) { return std::pair(block.address, block.size); };
    std::vector<std::pair<const void*, std::size_t>> old(before.size());
    std::ranges::transform(before, old.begin(), key);
    std::ranges::sort(old);
    std::vector<const Remains::Block*> busy;
    for (const Remains::Block& block : now) {
        busy.push_back(&block);
    }
    std::ranges::sort(busy, {}, &Remains::Block::address);
    std::string text = "New blocks:\n";
    for (const Remains::Block& block : now) {
        if (std::ranges::binary_search(old, key(block))) {
            continue;
        }
        text += Described(block);
        for (std::size_t at = 0; at + sizeof(void*) <= std::min(block.size, block.head.size()); at += sizeof(void*)) {
            const void* target = nullptr;
            std::memcpy(&target, block.head.data() + at, sizeof target);
            const auto found = std::ranges::lower_bound(busy, target, {}, &Remains::Block::address);
            if (target && found != busy.end() && (*found)->address == target) {
                text += "  -> " + Described(**found);
            }
        }
    }
    return text;
}

/// The threads of `now` that were not in `before`, with where each started.
std::string NewThreads(const Remains& before, const Remains& now)
{
    std::string text =
        "Threads: " + std::to_string(before.threads) + " before, " + std::to_string(now.threads) + " now. New threads:";
    for (const Remains::Thread& thread : now.threadList) {
        if (std::ranges::find(before.threadList, thread.id, &Remains::Thread::id) == before.threadList.end()) {
            char start[32];
            std::snprintf(start, sizeof start, "%p", thread.start);
            text += " " + std::to_string(thread.id) + " at " + start + " " + Where(thread.start) +
                    (thread.pool ? thread.inside ? " (the pool's, inside a call of ours)" : " (the pool's)" : "");
        }
    }
    return text + "\n";
}

std::string NewBlocks(const Remains& before, const Remains& now)
{
    return NewThreads(before, now) + GrownSizes(before.busy, now.busy) + NewBlocks(before.busy, now.busy);
}

/// The handles of `now` that were not in `before`, with the type of what each was a handle to when it was counted,
/// and what it is now.
std::string NewHandles(const Remains& before, const Remains& now)
{
    std::string text = "New handles:";
    for (std::size_t index = 0; index < now.ownHandles.size(); ++index) {
        const HANDLE handle = now.ownHandles[index];
        if (std::ranges::find(before.ownHandles, handle) != before.ownHandles.end()) {
            continue;
        }
        const Remains::HandleKind& kind = now.handleKinds[index];
        text += " " + std::to_string(reinterpret_cast<std::uintptr_t>(handle)) + " (" +
                text::ToUtf8(std::wstring_view(kind.type.data())) +
                (kind.thread ? " " + std::to_string(kind.thread) : "") + ", now " + text::ToUtf8(TypeOf(handle)) + ")";
    }
    return text + "\n" + NewThreads(before, now);
}

/// Counts the system's labels that this thread creates while it lives.
class CreatedLabels {
public:
    CreatedLabels() : m_hook(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) { created = 0; }
    ~CreatedLabels() { UnhookWindowsHookEx(m_hook); }
    CreatedLabels(const CreatedLabels&) = delete;
    CreatedLabels& operator=(const CreatedLabels&) = delete;

    std::size_t Count() const { return created; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            wchar_t name[16]{};
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
            // An icon takes its block with it.
            const auto& window = *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
            created += _wcsicmp(name, L"Static") == 0 && (window.style & SS_TYPEMASK) != SS_ICON ? 1 : 0;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline thread_local std::size_t created = 0;
    HHOOK m_hook;
};

BOOL CALLBACK CountOne(HWND, LPARAM count)
{
    ++*reinterpret_cast<std::size_t*>(count);
    return TRUE;
}

/// Counts a window if it is this process's, with every window inside it, each once.
BOOL CALLBACK CountWindowOfOurs(HWND window, LPARAM count)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        CountOne(window, count);
        // Which visits every window inside, however deep.
        EnumChildWindows(window, CountOne, count);
    }
    return TRUE;
}

/// The windows of this process, whichever thread made them: the top-level ones, those that only take messages, which
/// stand apart from the desktop's, and every window inside them.
std::size_t CountWindows()
{
    std::size_t count = 0;
    EnumWindows(CountWindowOfOurs, reinterpret_cast<LPARAM>(&count));
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;) {
        CountWindowOfOurs(window, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

/// The handles of this process. The system's own count is not to be relied on: some hosts answer 0.
std::pmr::vector<HANDLE> OwnHandles()
{
    struct Entry {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT value;
        void* object;
        ACCESS_MASK access;
    };
    struct Table {
        ULONG count;
        Entry entries[1];
    };
    constexpr auto kHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
    constexpr auto kTooSmall = static_cast<NTSTATUS>(0xC0000004L);
    std::vector<std::byte> buffer(1 << 16);
    ULONG needed = 0;
    while (NtQuerySystemInformation(kHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) ==
           kTooSmall) {
        buffer.resize(buffer.size() * 2);
    }
    const std::span entries(reinterpret_cast<const Entry*>(buffer.data() + offsetof(Table, entries)),
                            reinterpret_cast<const Table*>(buffer.data())->count);
    std::pmr::vector<HANDLE> own(&Remains::OwnHeap());
    for (const Entry& entry : entries) {
        if (entry.process == GetCurrentProcessId()) {
            own.push_back(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(entry.value)));
        }
    }
    return own;
}

/// The ids of the threads of this process that have not ended yet, in order.
std::pmr::vector<DWORD> OwnThreadIds()
{
    std::pmr::vector<DWORD> ids(&Remains::OwnHeap());
    const win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{.dwSize = sizeof thread};
    for (BOOL found = Thread32First(snapshot.get(), &thread); found; found = Thread32Next(snapshot.get(), &thread)) {
        if (thread.th32OwnerProcessID == GetCurrentProcessId()) {
            ids.push_back(thread.th32ThreadID);
        }
    }
    std::ranges::sort(ids);
    return ids;
}

/// Where a thread started, as the system tells it.
const void* StartOf(DWORD id)
{
    const win::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
    void* start = nullptr;
    constexpr auto kStartAddress = static_cast<THREADINFOCLASS>(9);
    if (thread) {
        NtQueryInformationThread(thread.get(), kStartAddress, &start, sizeof start, nullptr);
    }
    return start;
}

/// The procedure in ntdll in which every worker of the system's thread pool starts: where the worker that runs an item
/// of ours started. Such workers run the calls that come to the DTM's apartment, start when calls come faster than
/// the workers there can take them, and end when they have been idle for a few seconds, on the system's own time.
/// None where the worker did not start in ntdll.
const void* PoolProcedure()
{
    static std::atomic<DWORD> worker = 0;
    static std::atomic<bool> known = false;
    struct Item {
        static void CALLBACK Run(PTP_CALLBACK_INSTANCE, void*)
        {
            worker = GetCurrentThreadId();
            while (!known) {
                Sleep(1);
            }
        }
    };
    static const void* const procedure = [] {
        if (!TrySubmitThreadpoolCallback(Item::Run, nullptr, nullptr)) {
            return static_cast<const void*>(nullptr);
        }
        while (worker == 0) {
            Sleep(1);
        }
        const void* start = StartOf(worker);
        known = true;
        HMODULE module = nullptr;
        const bool inNtdll =
            GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<const wchar_t*>(start), &module) &&
            module == GetModuleHandleW(L"ntdll.dll");
        return inNtdll ? start : nullptr;
    }();
    return procedure;
}

bool IsPoolWorker(const void* start)
{
    return start && start == PoolProcedure();
}

/// The threads of the process but the workers of the system's pool that are not inside a call of ours.
std::size_t OwnThreads(std::span<const DWORD> ids = OwnThreadIds());

/// Where a thread's block keeps the loader's table of the modules' thread-local data, and its records of rpcrt4, of COM
/// and of its fiber-local values: the same places on Windows as under Wine.
#ifdef _WIN64
constexpr std::size_t kStaticDataAt = 0x58;
constexpr std::size_t kRpcRecordAt = 0x1698;
constexpr std::size_t kComRecordAt = 0x1758;
constexpr std::size_t kFiberLocalRecordAt = 0x17c8;
#else
constexpr std::size_t kStaticDataAt = 0x2c;
constexpr std::size_t kRpcRecordAt = 0xf1c;
constexpr std::size_t kComRecordAt = 0xf80;
constexpr std::size_t kFiberLocalRecordAt = 0xfb4;
#endif
static_assert(offsetof(TEB, ReservedForOle) == kComRecordAt);

/// What `from` holds, read so that memory that has gone meanwhile, as a thread's block when it ends, reads as zeros.
template <typename Value>
Value ReadAt(const void* from)
{
    Value value{};
    if (!ReadProcessMemory(GetCurrentProcess(), from, &value, sizeof value, nullptr)) {
        value = {};
    }
    return value;
}

/// The size of a busy block of one of the process's heaps but the counter's own, or none.
std::size_t SizeOfBlock(const void* block)
{
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (const HANDLE heap : std::span(heaps).first(count)) {
        if (heap != Remains::OwnHeap().Handle() && HeapValidate(heap, 0, block)) {
            const SIZE_T size = HeapSize(heap, 0, block);
            return size == static_cast<SIZE_T>(-1) ? 0 : size;
        }
    }
    return 0;
}

/// A thread's block, where the system keeps what is the thread's own; none where the thread has ended.
const std::byte* BlockOf(DWORD id)
{
    struct BasicInformation {
        NTSTATUS exitStatus;
        const std::byte* block;
        CLIENT_ID client;
        KAFFINITY affinity;
        LONG priority;
        LONG basePriority;
    };
    const win::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
    BasicInformation information{};
    constexpr auto kBasicInformation = static_cast<THREADINFOCLASS>(0);
    if (!thread ||
        NtQueryInformationThread(thread.get(), kBasicInformation, &information, sizeof information, nullptr) != 0) {
        return nullptr;
    }
    return information.block;
}

/// The code of the product's modules that are loaded: the executable sections of their images.
class OurCode {
public:
    OurCode()
    {
        for (const std::wstring_view name :
             {rig::kStandInServer, rig::kSatelliteServer, rig::kDtmServer, rig::kOnlineServer, rig::kOfflineServer}) {
            const auto* image = reinterpret_cast<const std::byte*>(GetModuleHandleW(std::wstring(name).c_str()));
            if (!image) {
                continue;
            }
            const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
                image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
            for (const IMAGE_SECTION_HEADER& section :
                 std::span(IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections)) {
                if (section.Characteristics & IMAGE_SCN_MEM_EXECUTE) {
                    m_sections.emplace_back(image + section.VirtualAddress, section.Misc.VirtualSize);
                }
            }
        }
    }

    bool Holds(const void* address) const
    {
        const auto* at = static_cast<const std::byte*>(address);
        return std::ranges::any_of(
            m_sections, [at](const auto& code) { return at >= code.first && at < code.first + code.second; });
    }

    /// Whether an address is one that a call in our code returns to: it follows a call instruction there, as no pointer
    /// to our data and few to our code do.
    bool IsReturnInto(const void* address) const
    {
        const auto* at = static_cast<const std::byte*>(address);
        if (!Holds(at) || !Holds(at - 7)) {
            return false;
        }
        const auto before = ReadAt<std::array<std::uint8_t, 7>>(at - 7);
        const auto byte = [&](std::size_t back) { return before[7 - back]; };
        // A call of which the operand is the register or memory that its second byte names.
        const auto indirect = [&](std::size_t back, std::uint8_t mode) {
            return byte(back) == 0xFF && (byte(back - 1) & 0x38) == 0x10 && (byte(back - 1) & 0xC0) == mode;
        };
        constexpr std::uint8_t kRegister = 0xC0;
        constexpr std::uint8_t kNear = 0x40;
        constexpr std::uint8_t kFar = 0x80;
        constexpr std::uint8_t kAbsolute = 0x00;
        return byte(5) == 0xE8 || indirect(2, kRegister) || indirect(2, kAbsolute) || indirect(3, kNear) ||
               indirect(4, kNear) || indirect(6, kFar) || indirect(6, kAbsolute) || indirect(7, kFar);
    }

private:
    std::pmr::vector<std::pair<const std::byte*, std::size_t>> m_sections{&Remains::OwnHeap()};
};

/// Whether a thread runs our code, or waits in a call that our code made: where it is stopped, or a return into our
/// code on its stack above that. A worker of the system's pool that has left our code leaves no return there, but
/// what it wrote below its stack's top may still hold one.
bool IsInsideACallOfOurs(DWORD id, const OurCode& ours)
{
    const std::byte* block = BlockOf(id);
    const win::UniqueHandle thread(
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, id));
    if (!block || !thread || id == GetCurrentThreadId()) {
        return false;
    }
    const auto* stackBase = ReadAt<const std::byte*>(block + offsetof(NT_TIB, StackBase));
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    std::pmr::vector<const void*> stack(&Remains::OwnHeap());
    // The stack is read while the thread stands still, and nothing else is done meanwhile: it may hold any lock.
    if (SuspendThread(thread.get()) == static_cast<DWORD>(-1)) {
        return false;
    }
    const bool stopped = GetThreadContext(thread.get(), &context) != FALSE;
#ifdef _WIN64
    const auto* where = reinterpret_cast<const void*>(context.Rip);
    const auto* last = reinterpret_cast<const std::byte*>(context.Rsp);
#else
    const auto* where = reinterpret_cast<const void*>(context.Eip);
    const auto* last = reinterpret_cast<const std::byte*>(context.Esp);
#endif
    constexpr std::size_t kLongestStack = std::size_t{1} << 20;
    if (stopped && last < stackBase && stackBase - last < static_cast<std::ptrdiff_t>(kLongestStack)) {
        stack.resize(static_cast<std::size_t>(stackBase - last) / sizeof(void*));
        if (!ReadProcessMemory(GetCurrentProcess(), last, stack.data(), stack.size() * sizeof(void*), nullptr)) {
            stack.clear();
        }
    }
    ResumeThread(thread.get());
    return stopped && (ours.Holds(where) ||
                       std::ranges::any_of(stack, [&](const void* value) { return ours.IsReturnInto(value); }));
}

/// Whether a thread has ended, or is gone altogether.
bool HasEnded(DWORD id)
{
    const win::UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, id));
    return !thread || WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
}

/// What a thread of a list is, or none where it has ended since the list was taken: a worker of the system's pool
/// ends on the system's own time, and one that went between the list and the look at it has no start left to tell.
std::optional<Remains::Thread> ThreadOf(DWORD id, const OurCode& ours)
{
    const void* start = StartOf(id);
    if (!start && HasEnded(id)) {
        return std::nullopt;
    }
    const bool pool = IsPoolWorker(start);
    return Remains::Thread{id, start, pool, pool && IsInsideACallOfOurs(id, ours)};
}

std::size_t OwnThreads(std::span<const DWORD> ids)
{
    const OurCode ours;
    return std::ranges::count_if(ids, [&](DWORD id) {
        const std::optional<Remains::Thread> thread = ThreadOf(id, ours);
        return thread && thread->Counted();
    });
}

/// Whether every thread that our code started has entered its apartment. The system makes its records of a thread as
/// the thread enters, on the thread's own time, so a count just after a new DTM or window started one might hold them,
/// or only some of them. Under Wine the first word of COM's record of a thread is its apartment, set once it is in.
bool OurThreadsAreInTheirApartments()
{
    const OurCode ours;
    return std::ranges::all_of(OwnThreadIds(), [&](DWORD id) {
        const std::byte* block = BlockOf(id);
        if (!block || !ours.Holds(StartOf(id))) {
            return true;
        }
        const auto* record = ReadAt<const std::byte*>(block + kComRecordAt);
        return record && ReadAt<const void*>(record);
    });
}

/// The image of a loaded module, or none.
std::span<const std::byte> ImageOf(HMODULE module)
{
    const auto* image = reinterpret_cast<const std::byte*>(module);
    if (!image) {
        return {};
    }
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    return {image, headers->OptionalHeader.SizeOfImage};
}

bool Inside(std::span<const std::byte> image, const void* at)
{
    const auto* address = static_cast<const std::byte*>(at);
    return address >= image.data() && address < image.data() + image.size();
}

/// Who allocated each fiber-local slot: a slot whose values are freed by a procedure of the system's libraries is the
/// system's, and any other, with a procedure of ours or none, is ours. Read from the loader's table of the slots, which
/// under Wine lies just before the head of the list of the threads' fiber-local records, in the loader's data: for each
/// chunk of slots, a count and for each slot a word and its procedure, none given as all ones. The table is trusted
/// once it shows a slot of the counter's own with its procedure, and the counter's thread its value; else no slot is
/// the system's, and all their values count. To be taken before any heap is locked: it asks the loader.
class FiberLocalSlots {
public:
    FiberLocalSlots()
    {
        static const DWORD probe = FlsAlloc(Probe);
        auto* const marker = const_cast<int*>(&kMarker);
        if (probe == FLS_OUT_OF_INDEXES || (FlsGetValue(probe) != marker && !FlsSetValue(probe, marker))) {
            return;
        }
        const auto* record =
            ReadAt<const std::byte*>(reinterpret_cast<const std::byte*>(NtCurrentTeb()) + kFiberLocalRecordAt);
        const std::span loader = ImageOf(GetModuleHandleW(L"ntdll.dll"));
        // The list's head, the only link of it in the loader's data.
        const std::byte* head = record;
        constexpr int kLongestList = 1 << 16;
        for (int link = 0; link < kLongestList && head && !Inside(loader, head); ++link) {
            head = ReadAt<const std::byte*>(head);
        }
        if (!head || !Inside(loader, head)) {
            return;
        }
        const auto chunks = ReadAt<std::array<const std::byte*, kChunks>>(head - kChunks * sizeof(void*));
        const auto [chunk, slot] = Place(probe);
        const auto values = ReadAt<std::array<const std::byte*, kChunks>>(record + sizeof(LIST_ENTRY));
        if (ProcedureOf(chunks[chunk], slot) != reinterpret_cast<const void*>(Probe) ||
            ReadAt<const void*>(values[chunk] + (slot + 1) * sizeof(void*)) != &kMarker) {
            return;
        }
        for (std::size_t at = 0; at < kChunks; ++at) {
            for (std::size_t index = 0; chunks[at] && index < ChunkSize(at); ++index) {
                const void* procedure = ProcedureOf(chunks[at], index);
                m_systems[at].push_back(procedure && procedure != kNone && IsSystems(procedure));
            }
        }
        seen = true;
    }

    /// Whether the value in a thread's chunk of values at `word` is one of a slot of the system's.
    bool IsSystems(std::size_t chunk, std::size_t word) const
    {
        return chunk < kChunks && word >= 1 && word - 1 < m_systems[chunk].size() && m_systems[chunk][word - 1];
    }

    static constexpr std::size_t kChunks = 8;
    bool seen = false;

private:
    static void WINAPI Probe(void*) {}
    static constexpr int kMarker = 0;

    static std::size_t ChunkSize(std::size_t chunk) { return std::size_t{0x10} << chunk; }

    /// The chunk of a slot, and its place there.
    static std::pair<std::size_t, std::size_t> Place(DWORD slot)
    {
        std::size_t chunk = 0;
        std::size_t index = slot;
        while (chunk < kChunks && index >= ChunkSize(chunk)) {
            index -= ChunkSize(chunk++);
        }
        return {chunk, index};
    }

    static const void* ProcedureOf(const std::byte* chunk, std::size_t index)
    {
        return chunk ? ReadAt<const void*>(chunk + sizeof(void*) + (2 * index + 1) * sizeof(void*)) : nullptr;
    }

    /// Whether code lies in a library of the system's folder.
    static bool IsSystems(const void* code)
    {
        HMODULE module = nullptr;
        wchar_t name[MAX_PATH]{};
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                static_cast<const wchar_t*>(code), &module) ||
            !GetModuleFileNameW(module, name, MAX_PATH)) {
            return false;
        }
        const std::wstring_view path(name);
        wchar_t folder[MAX_PATH]{};
        const auto within = [&](UINT length) {
            return length > 0 && length < MAX_PATH && path.size() > length && path[length] == L'\\' &&
                   _wcsnicmp(name, folder, length) == 0;
        };
        return within(GetSystemDirectoryW(folder, MAX_PATH)) || within(GetSystemWow64DirectoryW(folder, MAX_PATH));
    }

    static inline const void* const kNone = reinterpret_cast<const void*>(~std::uintptr_t{0});
    std::array<std::pmr::vector<bool>, kChunks> m_systems{
        std::pmr::vector<bool>(&Remains::OwnHeap()), std::pmr::vector<bool>(&Remains::OwnHeap()),
        std::pmr::vector<bool>(&Remains::OwnHeap()), std::pmr::vector<bool>(&Remains::OwnHeap()),
        std::pmr::vector<bool>(&Remains::OwnHeap()), std::pmr::vector<bool>(&Remains::OwnHeap()),
        std::pmr::vector<bool>(&Remains::OwnHeap()), std::pmr::vector<bool>(&Remains::OwnHeap())};
};

/// What the workers of the system's pool that live keep while they live, each found from its thread's block, and freed
/// by the system as the worker ends: the loader's table of the modules' thread-local data and the data, its fiber-local
/// record, the record's chunks and the values in them, COM's record of the thread and rpcrt4's, and the debug record of
/// a critical section that lies in one of those. A block of ours
/// that a worker made, or one that it holds by any other way, is counted; so is a worker's record once it has ended.
class PoolRecords {
public:
    /// To be taken while the heaps that are walked are locked, so that no record that it finds goes meanwhile.
    explicit PoolRecords(const FiberLocalSlots& slots) : m_slots(slots)
    {
        for (const DWORD id : OwnThreadIds()) {
            if (IsPoolWorker(StartOf(id))) {
                Add(id);
            }
        }
        std::ranges::sort(m_blocks);
    }

    bool Holds(const PROCESS_HEAP_ENTRY& entry) const
    {
        if (std::ranges::binary_search(m_blocks, entry.lpData)) {
            return true;
        }
        RTL_CRITICAL_SECTION_DEBUG debug;
        if (entry.cbData != sizeof debug) {
            return false;
        }
        std::memcpy(&debug, entry.lpData, sizeof debug);
        const auto* section = reinterpret_cast<const std::byte*>(debug.CriticalSection);
        return std::ranges::any_of(m_records,
                                   [&](const auto& record) {
                                       return section >= record.first && section < record.first + record.second;
                                   }) &&
               ReadAt<const void*>(&debug.CriticalSection->DebugInfo) == entry.lpData;
    }

private:
    void Add(DWORD id)
    {
        const std::byte* block = BlockOf(id);
        if (!block) {
            return;
        }
        for (const std::size_t at : {kRpcRecordAt, kComRecordAt}) {
            AddRecord(ReadAt<const std::byte*>(block + at));
        }
        // The loader's table holds the thread's copy of each module's thread-local data.
        AddTable(ReadAt<const std::byte*>(block + kStaticDataAt));
        // The record holds a link in the list of all threads' records, then its chunks of values, each a word and
        // then a value for each slot. Only the values of the system's slots are the system's.
        const auto* fiberLocal = ReadAt<const std::byte*>(block + kFiberLocalRecordAt);
        if (AddRecord(fiberLocal) != 0) {
            const auto chunks =
                ReadAt<std::array<const std::byte*, FiberLocalSlots::kChunks>>(fiberLocal + sizeof(LIST_ENTRY));
            for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
                const std::size_t size = AddRecord(chunks[chunk]);
                for (std::size_t word = 0; (word + 1) * sizeof(void*) <= size; ++word) {
                    const auto* value = ReadAt<const void*>(chunks[chunk] + word * sizeof(void*));
                    if (value && m_slots.IsSystems(chunk, word)) {
                        m_blocks.push_back(value);
                    }
                }
            }
        }
    }

    /// Adds a record that is a block of its own, and answers its size.
    std::size_t AddRecord(const std::byte* record)
    {
        const std::size_t size = record ? SizeOfBlock(record) : 0;
        if (size != 0) {
            m_blocks.push_back(record);
            m_records.emplace_back(record, size);
        }
        return size;
    }

    /// Adds a record that is a table, and the blocks that it holds.
    void AddTable(const std::byte* table)
    {
        const std::size_t size = AddRecord(table);
        for (std::size_t at = 0; at + sizeof(void*) <= size; at += sizeof(void*)) {
            if (const auto* value = ReadAt<const void*>(table + at)) {
                m_blocks.push_back(value);
            }
        }
    }

    const FiberLocalSlots& m_slots;
    std::pmr::vector<const void*> m_blocks{&Remains::OwnHeap()};
    std::pmr::vector<std::pair<const std::byte*, std::size_t>> m_records{&Remains::OwnHeap()};
};

/// Whether a block is the C runtime's record of a thread that lives. The runtime makes it at the thread's first call
/// that needs it, whenever that comes, and frees it as the thread ends; its first word is the thread's id. A new thread
/// of the DTM or of the system's pool may have made its record before one count and not before another, while the one
/// that a thread leaves that has ended has no live thread's id, and is counted. The heap tells a block's size as
/// rounded up where it stands, which differs by a few units of its granularity from one part of the heap to another.
bool IsRecordOfLiveThread(const PROCESS_HEAP_ENTRY& entry, std::size_t recordSize, std::span<const DWORD> liveThreads)
{
    constexpr std::size_t kRounding = 4 * sizeof(void*);
    DWORD thread = 0;
    if (recordSize == 0 || entry.cbData + kRounding <= recordSize || entry.cbData >= recordSize + kRounding) {
        return false;
    }
    std::memcpy(&thread, entry.lpData, sizeof thread);
    return std::ranges::binary_search(liveThreads, thread);
}

Remains CountRemains(std::size_t threadRecordSize);

/// The size of the C runtime's record of a thread: that of the block that a new thread's first use of the runtime
/// makes, which begins with the thread's id. None where no such block is found.
std::size_t ThreadRecordSize()
{
    static const std::size_t size = [] {
        const Remains before = CountRemains(0);
        std::atomic<DWORD> id = 0;
        std::atomic<bool> done = false;
        std::thread thread([&] {
            errno = 0;
            id = GetCurrentThreadId();
            while (!done) {
                Sleep(1);
            }
        });
        while (id == 0) {
            Sleep(1);
        }
        const Remains during = CountRemains(0);
        done = true;
        thread.join();
        for (const Remains::Block& block : during.busy) {
            DWORD first = 0;
            std::memcpy(&first, block.head.data(), sizeof first);
            if (block.size >= sizeof first && first == id &&
                std::ranges::none_of(before.busy,
                                     [&](const Remains::Block& old) { return old.address == block.address; })) {
                return block.size;
            }
        }
        return std::size_t{0};
    }();
    return size;
}

/// Whether the blocks of a heap are counted: those of the process heap, which holds the C++ objects of the servers
/// and what COM and the system's controls keep for them, and those of the C runtime's heap, where the threading
/// runtime keeps its records of threads and mutexes. The heap of the system's own libraries, where the marshaller keeps
/// its proxies and stubs, is counted apart (CountMarshallersHeap).
bool IsCounted(HANDLE heap)
{
    static const HANDLE runtimeHeap = [] {
        const std::unique_ptr<void, decltype(&std::free)> probe(std::malloc(1), &std::free);
        std::array<HANDLE, 64> heaps{};
        const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
        for (const HANDLE candidate : std::span(heaps).first(count)) {
            if (candidate != Remains::OwnHeap().Handle() && HeapValidate(candidate, 0, probe.get())) {
                return candidate;
            }
        }
        return HANDLE{};
    }();
    return heap == GetProcessHeap() || heap == runtimeHeap;
}

Remains CountRemains(std::size_t threadRecordSize = ThreadRecordSize())
{
    Remains remains;
    const FiberLocalSlots slots;
    remains.graphics = CountGraphicsObjects(Remains::OwnHeap());
    const std::pmr::vector<HANDLE> mutexEvents = MutexEvents(Remains::OwnHeap().Handle());
    const std::pmr::vector<HANDLE> keptEvents = KeptConnectionEvents();
    for (const HANDLE handle : OwnHandles()) {
        const bool systems =
            std::ranges::binary_search(mutexEvents, handle) || std::ranges::binary_search(keptEvents, handle);
        if (!systems || TypeOf(handle) != L"Event") {
            remains.ownHandles.push_back(handle);
            Remains::HandleKind& kind = remains.handleKinds.emplace_back();
            const std::wstring type = TypeOf(handle);
            type.copy(kind.type.data(), kind.type.size() - 1);
            kind.thread = type == L"Thread" ? GetThreadId(handle) : 0;
        }
    }
    remains.handles = remains.ownHandles.size();
    const OurCode ours;
    for (const DWORD id : OwnThreadIds()) {
        if (const std::optional<Remains::Thread> thread = ThreadOf(id, ours)) {
            remains.threadList.push_back(*thread);
        }
    }
    remains.threads = std::ranges::count_if(remains.threadList, &Remains::Thread::Counted);
    remains.poolWorkers = remains.threadList.size() - remains.threads;
    remains.freeSlot = TlsAlloc();
    TlsFree(remains.freeSlot);
    remains.windows = CountWindows();
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (std::size_t index = 0; index < count; ++index) {
        const HANDLE heap = heaps[index];
        if (!IsCounted(heap)) {
            continue;
        }
        HeapLock(heap);
        // Taken while the heap is locked, so that no thread that starts meanwhile can make its record unseen.
        const std::pmr::vector<DWORD> liveThreads = OwnThreadIds();
        const PoolRecords pool(slots);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) {
                continue;
            }
            if (pool.Holds(entry)) {
                ++remains.poolRecords;
                continue;
            }
            if (IsMarshallersEmptiedVariant(entry)) {
                ++remains.emptiedVariants;
                continue;
            }
            if (IsRecordOfLiveThread(entry, threadRecordSize, liveThreads)) {
                ++remains.threadRecords;
                continue;
            }
            ++remains.blocks;
            remains.busy.push_back(Remains::Block::Of(entry, index));
        }
        HeapUnlock(heap);
    }
    return remains;
}

/// Has the system free a text as soon as its owner does, in place of keeping it for the next text of its length: what
/// it keeps depends on the lengths of the texts that went before, and would stand for a text that somebody holds.
void KeepNoFreedTexts()
{
    using SetOaNoCache = void(WINAPI*)();
    const auto switchOff =
        reinterpret_cast<SetOaNoCache>(GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SetOaNoCache"));
    ASSERT_TRUE(switchOff);
    switchOff();
}

/// The blocks that each of the system's labels leaves behind when it goes. Under some hosts such a label keeps one for
/// the font that it is given, which no window of ours can take back.
std::size_t LeftByEachLabel()
{
    constexpr int kLabels = 10;
    const auto open = [] {
        for (int label = 0; label < kLabels; ++label) {
            const HWND window =
                CreateWindowExW(0, L"Static", L"Label", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
            DestroyWindow(window);
        }
    };
    // The first may fill what the system keeps for the next ones.
    open();
    const std::size_t before = CountRemains().blocks;
    open();
    return (CountRemains().blocks - before) / kLabels;
}

/// What is left in the heap where the system's own libraries allocate with their C runtime, which is where the
/// marshaller keeps its proxies and stubs: an interface that we marshal to another apartment and never release stays
/// there, and so do the records that the system keeps for it. Counted apart from the other heaps, and only where it is
/// a heap of its own.
struct MarshallersRemains {
    /// All but the stub tables that no stub uses, the XML parser's records of namespaces with their texts, the entries
    /// that the XML parser chains in its tables, and the records of the system's pool workers that live.
    std::size_t blocks = 0;
    std::size_t unusedStubTables = 0;
    std::size_t namespaceRecords = 0;
    std::size_t chainedEntries = 0;
    std::size_t poolRecords = 0;
    /// The blocks that `blocks` counts.
    std::pmr::vector<Remains::Block> busy{&Remains::OwnHeap()};
};

/// Under Wine the marshaller gives each stub of an interface that derives from another than IUnknown, as every dual
/// interface does, the shared table by which the stub hands the base interface's methods on: its count of takes, its
/// count of methods, and the methods, the first three in rpcrt4. A stub that goes counts down the count of methods in
/// place of the takes, so the table is never freed, and the next stub finds it too short and makes a new one. One
/// table stays behind for each time that a stub went and another came, whoever marshalled the interface, and it grows
/// without end (seen: 121 tables after 60 rounds of the online and the offline window, and one for each round of
/// marshalling a single interface of the test's own to another apartment and releasing it, with no window at all).
/// A table is ours only while a stub uses it: one that is taken as often as stubs went, and so has as many takes and
/// methods as a new one has methods, is passed over. On a host that counts the takes down, such a table has none.
bool IsUnusedStubTable(const PROCESS_HEAP_ENTRY& entry, std::span<const std::byte> marshaller)
{
    // The fewest methods that the marshaller gives a table, more than any of the interfaces that we marshal has.
    constexpr std::size_t kMethods = 256;
    struct Header {
        DWORD takes;
        DWORD methods;
    };
    if (entry.cbData != sizeof(Header) + kMethods * sizeof(void*)) {
        return false;
    }
    const auto* data = static_cast<const std::byte*>(entry.lpData);
    Header header;
    std::memcpy(&header, data, sizeof header);
    for (std::size_t method = 0; method < 3; ++method) {
        const std::byte* code = nullptr;
        std::memcpy(&code, data + sizeof header + method * sizeof code, sizeof code);
        if (code < marshaller.data() || code >= marshaller.data() + marshaller.size()) {
            return false;
        }
    }
    return std::size_t{header.takes} + header.methods == kMethods;
}

/// Under Wine the XML parser gives an attribute that is made with a namespace of its own (IXMLDOMDocument::createNode
/// with a prefixed name) a record of the namespace that no element holds, and frees it with neither the attribute nor
/// its document: one stays behind, in the system libraries' heap, for every such attribute that was ever made (seen:
/// three for each DTM that is made, one for each name in its list of functions). The record is the parser's: no link,
/// the kind of a namespace declaration, its URI and its prefix, each a text in a block of its own, and two empty
/// pointers. Such records are passed over, held or not: no memory of ours has that form, and a document that we keep is
/// counted all the same by its nodes, which are blocks of other forms. Answers the texts of a record.
std::optional<std::pair<const void*, const void*>> NamespaceRecordsTexts(const PROCESS_HEAP_ENTRY& entry)
{
    struct Record {
        void* next;
        int kind;
        const char* uri;
        const char* prefix;
        void* reserved;
        void* context;
    };
    constexpr int kNamespaceDeclaration = 18;
    if (entry.cbData != sizeof(Record)) {
        return std::nullopt;
    }
    Record record;
    std::memcpy(&record, entry.lpData, sizeof record);
    if (record.next || record.kind != kNamespaceDeclaration || !record.uri || !record.prefix || record.reserved ||
        record.context) {
        return std::nullopt;
    }
    return std::pair<const void*, const void*>(record.uri, record.prefix);
}

/// An entry of the XML parser's hash tables, as it lies in the system's heap.
struct XmlTableEntry {
    const XmlTableEntry* next;
    const char* name;
    const char* name2;
    const char* name3;
    const void* payload;
    int valid;
};

/// The XML parser keeps a table (such as a schema collection's, by namespace) in an array of entries, and an entry
/// whose key falls where another's lies already in a block of its own, chained to it. Each table is mixed by a number
/// drawn when it is made, so the same entries take a block more or less each time that a table is made anew (seen: the
/// schema collection of each DTM that is made, whose entries are the same each time). The blocks of the chains are
/// passed over: the table's contents, its array, its keys and what it holds, are counted all the same. A chained entry
/// is known by being in a chain, not by its bytes: the parser's texts lie in blocks of an entry's size too, and what
/// stands after a text's end is whatever the block held before, which may be a freed entry's (seen in 32 bit: one of
/// the twelve texts "bitEnumerator" of a DTM's documents passed for an entry in one count and not in the next).
/// Answers the blocks of `busy` that are chained in a table whose head is in `busy` too.
std::pmr::vector<const void*> ChainedTableEntries(std::span<const Remains::Block> busy)
{
    using Entry = XmlTableEntry;
    struct Table {
        const Entry* entries;
        int size;
        int used;
        const void* dictionary;
        int seed;
    };
    std::pmr::vector<std::pair<const void*, std::size_t>> sizes(&Remains::OwnHeap());
    sizes.reserve(busy.size());
    for (const Remains::Block& block : busy) {
        sizes.emplace_back(block.address, block.size);
    }
    std::ranges::sort(sizes);
    const auto sizeOf = [&](const void* address) -> std::size_t {
        const auto found = std::ranges::lower_bound(sizes, address, {}, &std::pair<const void*, std::size_t>::first);
        return found != sizes.end() && found->first == address ? found->second : 0;
    };
    std::pmr::vector<const void*> chained(&Remains::OwnHeap());
    for (const Remains::Block& block : busy) {
        if (block.size != sizeof(Table)) {
            continue;
        }
        Table table;
        std::memcpy(&table, block.head.data(), sizeof table);
        if (table.size <= 0 || table.used < 0 || !table.entries ||
            sizeOf(table.entries) != static_cast<std::size_t>(table.size) * sizeof(Entry)) {
            continue;
        }
        for (int slot = 0; slot < table.size; ++slot) {
            Entry entry;
            std::memcpy(&entry, &table.entries[slot], sizeof entry);
            // A chain ends, and holds no more blocks than there are.
            for (std::size_t length = 0; entry.valid && entry.next && length < sizes.size(); ++length) {
                if (sizeOf(entry.next) != sizeof(Entry)) {
                    break;
                }
                chained.push_back(entry.next);
                std::memcpy(&entry, entry.next, sizeof entry);
            }
        }
    }
    std::ranges::sort(chained);
    chained.erase(std::ranges::unique(chained).begin(), chained.end());
    return chained;
}

using Allocate = void*(__cdecl*)(std::size_t);
using Free = void(__cdecl*)(void*);

/// The malloc and free of the C runtime that the system's own libraries use, or nulls where it is not loaded.
std::pair<Allocate, Free> SystemsRuntime()
{
    const HMODULE runtime = GetModuleHandleW(L"ucrtbase.dll");
    // A procedure of no particular type is first one that takes nothing, from which any other may be cast.
    const auto find = [runtime](const char* name) {
        return reinterpret_cast<void (*)()>(runtime ? GetProcAddress(runtime, name) : nullptr);
    };
    return {reinterpret_cast<Allocate>(find("malloc")), reinterpret_cast<Free>(find("free"))};
}

/// The heap in which the system's own libraries allocate with their C runtime, where it is a heap of its own: not the
/// process heap, nor that of our own runtime, nor the counter's. None where there is no such heap.
HANDLE SystemLibrariesHeap()
{
    const auto [allocate, free] = SystemsRuntime();
    if (!allocate || !free) {
        return nullptr;
    }
    const std::unique_ptr<void, Free> probe(allocate(1), free);
    const std::unique_ptr<void, decltype(&std::free)> ours(std::malloc(1), &std::free);
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (const HANDLE heap : std::span(heaps).first(count)) {
        if (heap != Remains::OwnHeap().Handle() && heap != GetProcessHeap() && HeapValidate(heap, 0, probe.get()) &&
            !HeapValidate(heap, 0, ours.get())) {
            return heap;
        }
    }
    return nullptr;
}

/// A connection of the marshaller's transport over a named pipe, as the transport lays it out under Wine, in the system
/// libraries' heap: its references, its side, the event that a release waits for, its address, endpoint and options,
/// the procedures of its kind of transport, in rpcrt4, what it keeps for authentication and for its pool and server,
/// then its pipe, the event and the name with which it listens for a client, the state of its last read or write, the
/// event that it keeps for the next one, and whether reading has ended.
struct PipeConnection {
    LONG references;
    BOOL server;
    HANDLE released;
    const char* address;
    const char* endpoint;
    const wchar_t* options;
    const void* transport;
#ifdef _WIN64
    std::array<std::byte, 176> authenticationAndPool;
#else
    std::array<std::byte, 108> authenticationAndPool;
#endif
    HANDLE pipe;
    HANDLE listening;
    const char* listeningName;
    IO_STATUS_BLOCK status;
    HANDLE kept;
    BOOL readingEnded;
};
#ifdef _WIN64
static_assert(offsetof(PipeConnection, pipe) == 224 && offsetof(PipeConnection, kept) == 264 &&
              sizeof(PipeConnection) == 280);
#else
static_assert(offsetof(PipeConnection, pipe) == 136 && offsetof(PipeConnection, kept) == 156 &&
              sizeof(PipeConnection) == 164);
#endif

/// A connection that keeps an event, with its side, its pipe and the event as they were when it was found.
struct KeepingConnection {
    PipeConnection* connection;
    bool server;
    HANDLE pipe;
    HANDLE kept;
};

/// The marshaller's connections over named pipes that keep an event: the blocks of the system libraries' heap of a
/// connection's size and form, whose transport lies in rpcrt4, whose pipe is a file and whose kept event an event.
std::pmr::vector<KeepingConnection> KeepingConnections()
{
    std::pmr::vector<KeepingConnection> connections(&Remains::OwnHeap());
    const HANDLE heap = SystemLibrariesHeap();
    const std::span marshaller = ImageOf(GetModuleHandleW(L"rpcrt4.dll"));
    if (!heap || marshaller.empty()) {
        return connections;
    }
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) || entry.cbData != sizeof(PipeConnection)) {
            continue;
        }
        PipeConnection connection;
        std::memcpy(&connection, entry.lpData, sizeof connection);
        if (connection.references > 0 && (connection.server == FALSE || connection.server == TRUE) &&
            Inside(marshaller, connection.transport) && connection.pipe && connection.kept) {
            connections.push_back({static_cast<PipeConnection*>(entry.lpData), connection.server == TRUE,
                                   connection.pipe, connection.kept});
        }
    }
    HeapUnlock(heap);
    // The system is asked about the handles once the heap is free again.
    std::erase_if(connections, [](const KeepingConnection& found) {
        return TypeOf(found.pipe) != L"File" || TypeOf(found.kept) != L"Event";
    });
    return connections;
}

/// The transport reads and writes a connection's pipe with the event that the connection keeps, and a read or write
/// that begins while another holds it makes one of its own; of the two, the one that ends last is kept and the other
/// closed. A connection that serves calls reads the next call while a worker of the system's pool writes the answer to
/// the last: where the read begins first, the answer's event is kept beside the read's between calls, else the read
/// takes the kept one and none is kept, as the threads are given the processor, and so it goes on for as long as the
/// connection lives (seen: an Event more after a window than after the one before, in about one run in seventy of a
/// program of a few tests on a busy machine; the server saw a worker of the pool make it as it wrote an answer to the
/// pipe). The kept event is passed over: the connection is counted by its pipe, and a read in progress holds an event
/// of its own.
std::pmr::vector<HANDLE> KeptConnectionEvents()
{
    std::pmr::vector<HANDLE> events(&Remains::OwnHeap());
    for (const KeepingConnection& found : KeepingConnections()) {
        events.push_back(found.kept);
    }
    std::ranges::sort(events);
    return events;
}

MarshallersRemains CountMarshallersHeap()
{
    MarshallersRemains remains;
    const FiberLocalSlots slots;
    const std::span code = ImageOf(GetModuleHandleW(L"rpcrt4.dll"));
    // The process heap and the heap of our own runtime are counted with the rest of what is ours.
    const HANDLE systems = SystemLibrariesHeap();
    if (code.empty() || !systems) {
        return remains;
    }
    std::array<HANDLE, 64> heaps{};
    const DWORD count = std::min<DWORD>(GetProcessHeaps(heaps.size(), heaps.data()), heaps.size());
    for (std::size_t index = 0; index < count; ++index) {
        const HANDLE heap = heaps[index];
        if (heap != systems) {
            continue;
        }
        // A namespace record's texts may stand before it.
        std::pmr::vector<const void*> texts(&Remains::OwnHeap());
        HeapLock(heap);
        const PoolRecords pool(slots);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)) {
                continue;
            }
            if (IsUnusedStubTable(entry, code)) {
                ++remains.unusedStubTables;
            } else if (const auto recordsTexts = NamespaceRecordsTexts(entry)) {
                ++remains.namespaceRecords;
                texts.push_back(recordsTexts->first);
                texts.push_back(recordsTexts->second);
            } else if (pool.Holds(entry)) {
                ++remains.poolRecords;
            } else {
                remains.busy.push_back(Remains::Block::Of(entry, index));
            }
        }
        // The chains are read while the heap holds still.
        const std::pmr::vector<const void*> chained = ChainedTableEntries(remains.busy);
        HeapUnlock(heap);
        remains.chainedEntries += chained.size();
        std::erase_if(remains.busy,
                      [&](const Remains::Block& block) { return std::ranges::binary_search(chained, block.address); });
        std::ranges::sort(texts);
        const auto text = [&](const Remains::Block& block) { return std::ranges::binary_search(texts, block.address); };
        std::erase_if(remains.busy, text);
    }
    remains.blocks = remains.busy.size();
    return remains;
}

/// Whether no object of the loaded server is left, nor anything that holds it.
bool HoldsNothing(std::wstring_view server)
{
    const FARPROC canUnloadNow = GetProcAddress(GetModuleHandleW(std::wstring(server).c_str()), "DllCanUnloadNow");
    return canUnloadNow &&
           reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(reinterpret_cast<void*>(canUnloadNow))() == S_OK;
}

/// How the DTM's log begins its record of a control that it refuses.
std::string Refusal(std::wstring_view invokeId, std::wstring_view progId, std::wstring_view openId,
                    std::wstring_view openProgId)
{
    return "The control \"" + text::ToUtf8(invokeId) + "\" of " + text::ToUtf8(progId) + " is refused: the control \"" +
           text::ToUtf8(openId) + "\" of " + text::ToUtf8(openProgId) + " is open already";
}

/// Whether each control hears the news that the DTM sends to every control now, and whether the DTM offers the
/// online and the offline function: "hears 10, offers 01".
std::string HearsAndOffers(const rig::Device& device, std::initializer_list<rig::Listener*> controls)
{
    const rig::Marker news;
    news.Send(device);
    // The settler's control registers behind all others, and so hears its own marker after the news has reached them.
    rig::Settler(device).Settle();
    std::string state = "hears ";
    for (rig::Listener* control : controls) {
        state += control->Notifications().Count(news.Text()) > 0 ? '1' : '0';
    }
    state += ", offers ";
    for (const int function : {rig::kOnlineFunction, rig::kOfflineFunction}) {
        state += text::ToUtf8(FunctionEnabled(device, function));
    }
    return state;
}

TEST_F(OnlineControlTest, ShowsWhoTheActuatorIsAndOpensOnItsDashboard)
{
    actuator.Set(rig::record::kIdentity, rig::Join({rig::Ascii("Dravelton Corp.", 16), rig::Hex("01 0C"),
                                                    rig::Ascii("RV-40", 32, '\0'), rig::Ascii("A1234567", 30)}));
    const rig::Engineer& engineer = OpenOnline(kDashboard);

    EXPECT_EQ(engineer.Tree(), "1000(1 2(21 22 23 24) 3(32 33 34(341 342) 35 36 38 37) 4(41 42 43 44 45 68 47 48))");
    EXPECT_EQ(engineer.ShownViewId(), kDashboard);
    EXPECT_THAT(engineer.IdentificationLine(108), AllOf(StartsWith("Kestrovane RV/JW"), EndsWith(" RV-40")));
    EXPECT_THAT(engineer.IdentificationLine(110), EndsWith(" A1234567"));
    EXPECT_EQ(engineer.StatusPane(kCommunicationPane), "Connected");
    EXPECT_EQ(engineer.StatusPane(kSourcePane), "Device");
    EXPECT_EQ(engineer.StatusPane(kUserPane), "Planning Engineer");
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
}

TEST_F(OnlineControlTest, TheTreeHasTheViewsOfTheActuatorsType)
{
    const std::pair<int, std::string> diagnostics[] = {
        {146, "3(31 32 33 34(341 342) 67 36 38 62 63 66(64 65)"},
        {6, "3(32 33 34(341 343) 35 36 38"},
    };
    for (const auto& [typeCode, branch] : diagnostics) {
        actuator.SetTypeCode(typeCode);
        const std::string tree = OpenOnline(kDashboard).Tree();
        EXPECT_THAT(tree, testing::HasSubstr(branch));
        EXPECT_EQ(tree.ends_with("49))"), typeCode == 6) << tree;
        CloseFunctions();
    }
}

TEST_F(OnlineControlTest, AnObserverGetsTheDashboardAlone)
{
    const rig::Engineer& engineer = OpenOnline(kDashboard, rig::kObserver);
    EXPECT_EQ(engineer.Tree(), "1000(1)");
    EXPECT_EQ(engineer.StatusPane(kUserPane), "Observer");
}

TEST_F(OnlineControlTest, TheStatusBarNamesTheLastViewThatHasAName)
{
    rig::Engineer& engineer = OpenOnline(kDashboard);
    EXPECT_EQ(engineer.StatusPane(kViewPane), "Dashboard");
    engineer.Open(kRootPage);
    EXPECT_EQ(engineer.StatusPane(kViewPane), "Dashboard");
}

TEST_F(OnlineControlTest, TheToolbarHidesTheTreeAndGivesItsRoomToTheView)
{
    rig::Engineer& engineer = OpenOnline(kAlarms);
    const int width = engineer.View().ClientBox().width;
    engineer.ClickTool(kToggleNavigation);
    EXPECT_FALSE(engineer.NavigationTree().IsShown());
    EXPECT_GT(engineer.View().ClientBox().width, width);
    engineer.ClickTool(kToggleNavigation);
    EXPECT_EQ(engineer.View().ClientBox().width, width);
}

TEST_F(OnlineControlTest, TheToolbarIsReachedAndWorkedByKeyboard)
{
    rig::Engineer& engineer = OpenOnline(kAlarms);
    const win::WindowHandle toolbar = engineer.Toolbar();
    engineer.NavigationTree().Focus();
    const rig::Screenshot unfocused(toolbar);
    for (int key = 0; key < 20 && !toolbar.HasFocus(); ++key) {
        PressInTheQueue(engineer, VK_TAB);
    }
    ASSERT_TRUE(toolbar.HasFocus());
    EXPECT_NE(rig::Screenshot(toolbar), unfocused);
    // The button that the keys work is the hot one: the first, then the one that the arrow keys go to.
    EXPECT_EQ(toolbar.Send(TB_GETHOTITEM), 0);
    PressInTheQueue(engineer, VK_RIGHT);
    EXPECT_EQ(toolbar.Send(TB_GETHOTITEM), 1);
    EXPECT_TRUE(toolbar.HasFocus());
    PressInTheQueue(engineer, VK_LEFT);
    PressInTheQueue(engineer, VK_SPACE);
    EXPECT_FALSE(engineer.NavigationTree().IsShown());
    PressInTheQueue(engineer, VK_RETURN);
    EXPECT_TRUE(engineer.NavigationTree().IsShown());
    PressInTheQueue(engineer, VK_TAB);
    EXPECT_TRUE(engineer.NavigationTree().HasFocus());
}

TEST_F(OnlineControlTest, LeavesToTheFrameTheKeysThatNoViewUses)
{
    // An arctic actuator offers the torque boost, whose list then takes keys; with a relay board, the relays' grid
    // takes F2 on a cell that it edits.
    constexpr std::uint32_t kArctic = 0x8000;
    constexpr std::uint32_t kFirstRelayBoardFitted = 0x04;
    actuator.SetNumber(rig::field::kHardwareOptions, kArctic | kFirstRelayBoardFitted);
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.Tick(3);
    struct Row {
        int item;
        UINT key;
        std::initializer_list<UINT> held;
        bool left;
        int view = kActuatorView;
        /// Keys pressed first, such as those that open the grid's editor of a cell.
        std::initializer_list<UINT> before = {};
        /// Whether a box of choices has its list open.
        bool dropped = false;
        /// Keys that move to a cell first, and open nothing.
        std::initializer_list<UINT> moves = {};
    };
    // Refreshing, saving, closing the document, the next pane, a modal host's Escape, the next or the previous
    // document window, Alt+Enter, and Enter in a field that takes in what was typed only on leaving it are the frame's;
    // moving on, moving and editing in the field, typing, moving in the list and pressing a button are the view's.
    // Enter and Space press the toolbar's hot button, with Ctrl or without, as they do a focused button, so they are
    // the toolbar's. A key that the window with the focus does nothing with is the frame's, such as Delete and Insert,
    // which the frame may use for its project: a key is the view's where a field edits with it, the tree moves with it,
    // or the grid opens its cell.
    constexpr int kToolbar = -1;
    constexpr int kTree = -2;
    const Row rows[] = {
        // Ctrl+Space presses a button, here a link to another view, as Space does.
        {kAlarmAnnunciatorLink, VK_SPACE, {VK_CONTROL}, false, kAlarms},
        // The grid opens its current cell on F2 or on what is typed, which it first has on a relay's state, which is
        // never edited.
        {kFirstRelayBoard, VK_F2, {}, true, kRelays},
        {kFirstRelayBoard, VK_DELETE, {}, true, kRelays},
        {kFirstRelayBoard, VK_INSERT, {}, true, kRelays},
        {kFirstRelayBoard, VK_BACK, {}, true, kRelays},
        {kFirstRelayBoard, VK_SPACE, {}, true, kRelays},
        {kFirstRelayBoard, 'A', {}, true, kRelays},
        {kFirstRelayBoard, VK_RIGHT, {}, false, kRelays},
        {kFirstRelayBoard, VK_DELETE, {}, true, kRelays},
        {kFirstRelayBoard, VK_F2, {}, false, kRelays},
        // The editor of a cell's text, the third relay's position, takes what edits it, and leaves the rest as a field
        // does.
        {kFirstRelayBoard, VK_F5, {}, true, kRelays, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_F2}},
        {kFirstRelayBoard, VK_INSERT, {}, true, kRelays, {VK_F2}},
        {kFirstRelayBoard, VK_NUMPAD4, {}, false, kRelays, {VK_F2}},
        {kFirstRelayBoard, VK_SUBTRACT, {}, false, kRelays, {VK_F2}},
        {kFirstRelayBoard, VK_DELETE, {}, false, kRelays, {VK_F2}},
        {kFirstRelayBoard, VK_ESCAPE, {}, false, kRelays, {VK_F2}},
        // Enter on a cell that is not edited is a modal host's default button, unless a click does something there,
        // as on the monitor's settings, which show their list.
        {kFirstRelayBoard, VK_RETURN, {}, true, kRelays, {}, false, {VK_HOME, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}},
        {kFirstRelayBoard, VK_RETURN, {}, false, kRelays, {}, false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}},
        {kFaultHistoryGrid, VK_RETURN, {}, true, kFaultHistory},
        {kFaultHistoryGrid, VK_DOWN, {}, false, kFaultHistory},
        // The grid pages, with Ctrl or without; a field of one line has no pages, and leaves the frame its pages and,
        // with Ctrl, its next and previous documents.
        {kFaultHistoryGrid, VK_NEXT, {}, false, kFaultHistory},
        {kFaultHistoryGrid, VK_NEXT, {VK_CONTROL}, false, kFaultHistory},
        {kOpenTorque, VK_NEXT, {}, true},
        {kOpenTorque, VK_NEXT, {VK_CONTROL}, true},
        {kOpenTorque, VK_PRIOR, {VK_CONTROL}, true},
        {kActiveAlarms, VK_NEXT, {}, true},
        {kActiveAlarms, VK_NEXT, {VK_CONTROL}, true},
        {kOpenTorque, VK_F2, {}, true},
        {kOpenTorque, VK_F5, {}, true},
        {kOpenTorque, 'S', {VK_CONTROL}, true},
        {kOpenTorque, VK_F4, {VK_CONTROL}, true},
        {kOpenTorque, VK_F6, {}, true},
        {kOpenTorque, VK_ESCAPE, {}, true},
        {kOpenTorque, VK_TAB, {VK_CONTROL}, true},
        {kOpenTorque, VK_TAB, {VK_CONTROL, VK_SHIFT}, true},
        {kOpenTorque, VK_RETURN, {VK_MENU}, true},
        {kOpenTorque, VK_RETURN, {}, true},
        {kOpenTorque, '5', {}, false},
        {kOpenTorque, VK_SPACE, {VK_CONTROL}, false},
        {kOpenTorque, VK_TAB, {}, false},
        {kOpenTorque, VK_LEFT, {}, false},
        {kOpenTorque, 'A', {VK_CONTROL}, false},
        {kOpenTorque, VK_BACK, {}, false},
        {kOpenTorque, VK_DELETE, {}, false},
        {kOpenTorque, VK_INSERT, {}, true},
        {kOpenTorque, VK_INSERT, {VK_CONTROL}, false},
        // Alt with Ctrl is a shortcut's, as Alt alone is.
        {kOpenTorque, 'C', {VK_CONTROL, VK_MENU}, true},
        {kOpenTorque, 'V', {VK_CONTROL, VK_MENU}, true},
        {kActiveAlarms, 'C', {VK_CONTROL, VK_MENU}, true},
        {kOpenTorque, VK_NUMPAD3, {}, false},
        {kOpenTorque, VK_DECIMAL, {}, false},
        // A field that is only read takes what selects and copies.
        {kActiveAlarms, VK_DELETE, {}, true},
        {kActiveAlarms, 'A', {}, true},
        {kActiveAlarms, VK_SPACE, {}, true},
        {kActiveAlarms, VK_NUMPAD3, {}, true},
        {kActiveAlarms, 'C', {VK_CONTROL}, false},
        {kActiveAlarms, VK_END, {VK_SHIFT}, false},
        {kTorqueBoost, VK_END, {}, false},
        {kTorqueBoost, VK_DELETE, {}, true},
        {kTorqueBoost, VK_INSERT, {}, true},
        {kTorqueBoost, VK_BACK, {}, true},
        {kTorqueBoost, VK_SPACE, {}, true},
        // Alt with an arrow opens or closes its list, as F4 does.
        {kTorqueBoost, VK_UP, {VK_MENU}, false},
        {kTorqueBoost, VK_DOWN, {VK_MENU}, false},
        {kTorqueBoost, VK_F4, {}, false},
        // With its list open, it takes what closes the list, and leaves the rest.
        {kTorqueBoost, VK_F5, {}, true, kActuatorView, {}, true},
        {kTorqueBoost, VK_RETURN, {VK_MENU}, true, kActuatorView, {}, true},
        {kTorqueBoost, VK_DOWN, {}, false, kActuatorView, {}, true},
        {kTorqueBoost, VK_ESCAPE, {}, false, kActuatorView, {}, true},
        {kTorqueBoost, VK_RETURN, {}, false, kActuatorView, {}, true},
        {kEnableOpenLimit, VK_DELETE, {}, true},
        {kTree, VK_DELETE, {}, true},
        {kTree, VK_INSERT, {}, true},
        {kTree, VK_SPACE, {}, true},
        // Goes up to the configuration, and so shows another view.
        {kTree, VK_BACK, {}, false},
        {kToolbar, 'A', {}, true},
        // The toolbar asks for the arrows, but has no pages.
        {kToolbar, VK_NEXT, {}, true},
        {kToolbar, VK_NEXT, {VK_CONTROL}, true},
        {kToolbar, VK_PRIOR, {VK_CONTROL}, true},
        {kToolbar, VK_RETURN, {VK_MENU}, true},
        {kToolbar, VK_RETURN, {VK_CONTROL}, false},
        {kToolbar, VK_SPACE, {}, false},
        {kToolbar, VK_SPACE, {VK_CONTROL}, false},
        // Last, as they read the view again, and so drop what the keys above changed.
        {kRetrieve, VK_RETURN, {}, false},
        {kRetrieve, VK_SPACE, {}, false},
        {kRetrieve, VK_SPACE, {VK_CONTROL}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "view " << row.view << ", control " << row.item << ", key " << row.key
                                        << ", held " << testing::PrintToString(std::vector<UINT>(row.held)));
        if (engineer.ShownViewId() != row.view) {
            // Shown anew, a view takes input once it has read.
            engineer.Open(row.view);
            const int ready = row.view == kRelays ? kRelaysRetrieve : row.view == kActuatorView ? kRetrieve : row.item;
            engineer.TickUntil([&] { return engineer.IsEnabled(ready); });
        }
        if (row.item == kToolbar) {
            engineer.Toolbar().Focus();
        } else if (row.item == kTree) {
            engineer.NavigationTree().Focus();
        } else {
            // Until the view has read again, it takes no input.
            engineer.TickUntil([&] { return engineer.IsEnabled(row.item); });
            engineer.Focus(row.item);
        }
        if (row.moves.size() != 0) {
            PressTogetherInTheQueue(engineer, row.moves);
            ASSERT_EQ(GetFocus(), engineer.Item(row.item).Hwnd());
        }
        if (row.before.size() != 0) {
            PressTogetherInTheQueue(engineer, row.before);
            ASSERT_NE(GetFocus(), engineer.Item(row.item).Hwnd()) << "the cell's editor is open";
        }
        if (row.dropped) {
            engineer.Item(row.item).Send(CB_SHOWDROPDOWN, TRUE);
            ASSERT_TRUE(engineer.Item(row.item).Send(CB_GETDROPPEDSTATE));
        }
        EXPECT_EQ(IsLeftToTheFrame(engineer, row.key, row.held), row.left);
    }
    // Ctrl+Enter, Space and Ctrl+Space pressed the toolbar's first button, which hides and shows the tree; Alt+Enter
    // did nothing there.
    EXPECT_FALSE(engineer.NavigationTree().IsShown());
}

TEST_F(OnlineControlTest, AnInputWidgetTakesEnterAndEscapeOnlyForWhatWasTyped)
{
    // The data logger's duration, and the dashboard's setpoint in DTM mode: Enter takes in what was typed and Escape
    // puts back the value that was there; with nothing typed they do nothing there, and are a modal host's.
    constexpr int kDataLogger = 35;
    constexpr int kDuration = 8000;
    constexpr int kSetpointBox = 621;
    constexpr int kDtmMode = 294;
    constexpr int kBannerIndicator = 3884;
    // The user says yes to DTM mode.
    frame->SetDialogHandler([](const rig::UserMessage&) { return L"buttonYes"; });
    rig::Engineer& engineer = OpenOnline(kDashboard);
    engineer.TickUntil([&] { return !engineer.Text(kBannerIndicator).ends_with("not read yet"); });
    engineer.Click(kDtmMode);
    const auto field = [&](int item) { return win::WindowHandle(GetWindow(engineer.Item(item), GW_CHILD)); };
    engineer.TickUntil([&] { return field(kSetpointBox).IsShown() && field(kSetpointBox).IsEnabled(); });
    struct Row {
        int view;
        int item;
        std::initializer_list<UINT> typed;
        UINT key;
        bool left;
        /// What the field shows after the key.
        std::wstring_view shown;
    };
    const Row rows[] = {
        {kDashboard, kSetpointBox, {}, VK_ESCAPE, true, L"40.0"},
        {kDashboard, kSetpointBox, {}, VK_RETURN, true, L"40.0"},
        {kDashboard, kSetpointBox, {'7', '5'}, VK_ESCAPE, false, L"40.0"},
        {kDashboard, kSetpointBox, {'7', '5'}, VK_RETURN, false, L"75.0"},
        {kDashboard, kSetpointBox, {}, VK_RETURN, true, L"75.0"},
        {kDataLogger, kDuration, {}, VK_ESCAPE, true, L"1"},
        {kDataLogger, kDuration, {}, VK_RETURN, true, L"1"},
        {kDataLogger, kDuration, {'7'}, VK_ESCAPE, false, L"1"},
        {kDataLogger, kDuration, {'7'}, VK_RETURN, false, L"7"},
        {kDataLogger, kDuration, {}, VK_ESCAPE, true, L"7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "view " << row.view << ", control " << row.item << ", key " << row.key
                                        << ", typed " << row.typed.size());
        if (engineer.ShownViewId() != row.view) {
            // The entered setpoint is written on the next ticks.
            engineer.Tick(2);
            engineer.Open(row.view);
        }
        engineer.TickUntil([&] { return engineer.IsEnabled(row.item); });
        engineer.Focus(row.item);
        ASSERT_EQ(GetFocus(), field(row.item).Hwnd());
        if (row.typed.size() != 0) {
            win::Edit(field(row.item).Hwnd()).SelectAll();
            PressTogetherInTheQueue(engineer, row.typed);
        }
        EXPECT_EQ(IsLeftToTheFrame(engineer, row.key), row.left);
        EXPECT_EQ(field(row.item).Text(), row.shown);
    }
    EXPECT_EQ(actuator.Writes().Texts(), (std::vector<std::string>{"21 004B"}));
}

TEST_F(OnlineControlTest, WhenTheFrameGivesTheFocusBackItLandsWhereTheUserLeftIt)
{
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.TickUntil([&] {
        return engineer.IsEnabled(kCloseTorque) && GetWindowTextLengthW(engineer.Item(kOpenTorque)) > 1 &&
               GetWindowTextLengthW(engineer.Item(kCloseTorque)) > 1;
    });
    const win::WindowHandle pane(
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr));
    const auto control = engineer.Window().Control().As<IOleObject>();
    // A field keeps its caret and what is selected in it, as in a dialog that is activated again.
    const auto selection = [&](int item) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(engineer.Item(item), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair(start, end);
    };
    engineer.Focus(kOpenTorque);
    engineer.Item(kOpenTorque).Send(EM_SETSEL, 1, 1);
    pane.Focus();
    engineer.Window().ControlWindow().Focus();
    EXPECT_TRUE(engineer.Item(kOpenTorque).HasFocus());
    EXPECT_EQ(selection(kOpenTorque), std::pair(1UL, 1UL));

    // Reached by Tab, and given back by activating the control.
    for (int key = 0; key < 5 && !engineer.Item(kCloseTorque).HasFocus(); ++key) {
        PressInTheQueue(engineer, VK_TAB);
    }
    ASSERT_TRUE(engineer.Item(kCloseTorque).HasFocus());
    engineer.Item(kCloseTorque).Send(EM_SETSEL, 0, 1);
    pane.Focus();
    EXPECT_EQ(control->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    EXPECT_TRUE(engineer.Item(kCloseTorque).HasFocus());
    EXPECT_EQ(selection(kCloseTorque), std::pair(0UL, 1UL));

    // Put aside for another pane, and given the focus straight back on the field, the control takes its keys again,
    // and leaves the frame's to the frame.
    pane.Focus();
    control.As<IOleInPlaceObject>()->UIDeactivate();
    engineer.Item(kCloseTorque).Focus();
    engineer.Window().TakeKeysLeft();
    PressInTheQueue(engineer, VK_F5);
    EXPECT_EQ(engineer.Window().TakeKeysLeft().size(), 2u);
    PressInTheQueue(engineer, VK_TAB);
    const HWND reached = GetFocus();
    EXPECT_NE(reached, engineer.Item(kCloseTorque).Hwnd());

    // Its document window goes, and comes back with the user's place.
    const auto active = control.As<IOleInPlaceActiveObject>();
    EXPECT_EQ(active->OnDocWindowActivate(FALSE), S_OK);
    pane.Focus();
    EXPECT_EQ(active->OnDocWindowActivate(TRUE), S_OK);
    EXPECT_EQ(GetFocus(), reached);
    DestroyWindow(pane);
}

TEST_F(OnlineControlTest, AKeyWhoseCharacterComesAfterItsButtonsViewHasGoneLeadsOn)
{
    rig::Engineer& engineer = OpenOnline(kAlarms);
    engineer.Focus(kAlarmAnnunciatorLink);
    engineer.Window().TakeKeysLeft();
    PressInTheQueue(engineer, VK_SPACE);
    EXPECT_EQ(engineer.ShownViewId(), kAlarmAnnunciator);
    // The link's character and release are the control's, as its key was, though the link is hidden now.
    EXPECT_THAT(engineer.Window().TakeKeysLeft(), IsEmpty());
    ASSERT_TRUE(engineer.NavigationTree().HasFocus());
    PressInTheQueue(engineer, VK_TAB);
    EXPECT_TRUE(engineer.Item(kAnnunciatorsBack).HasFocus());

    // Queued together with the key that leads away, Tab is for where the focus has gone meanwhile, and leads on from
    // there as on its own.
    engineer.Open(kAlarms);
    engineer.Focus(kAlarmAnnunciatorLink);
    PressTogetherInTheQueue(engineer, {VK_SPACE, VK_TAB});
    EXPECT_EQ(engineer.ShownViewId(), kAlarmAnnunciator);
    EXPECT_THAT(engineer.Window().TakeKeysLeft(), IsEmpty());
    EXPECT_TRUE(engineer.Item(kAnnunciatorsBack).HasFocus());

    // Backwards, from the tree to the toolbar, as alone.
    engineer.NavigationTree().Focus();
    PressInTheQueue(engineer, VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(engineer.Toolbar().HasFocus());
    engineer.Open(kAlarms);
    engineer.Focus(kAlarmAnnunciatorLink);
    PressTogetherInTheQueue(engineer, {VK_SPACE, VK_TAB}, {VK_SHIFT});
    EXPECT_EQ(engineer.ShownViewId(), kAlarmAnnunciator);
    EXPECT_THAT(engineer.Window().TakeKeysLeft(), IsEmpty());
    EXPECT_TRUE(engineer.Toolbar().HasFocus());
}

TEST_F(OnlineControlTest, AKeyThatClosesTheGridsEditorIsTheControlsWhole)
{
    constexpr std::uint32_t kFirstRelayBoardFitted = 0x04;
    actuator.SetNumber(rig::field::kHardwareOptions, kFirstRelayBoardFitted);
    rig::Engineer& engineer = OpenOnline(kRelays);
    engineer.TickUntil([&] { return engineer.IsEnabled(kRelaysRetrieve); });
    engineer.Focus(kFirstRelayBoard);
    PressInTheQueue(engineer, VK_RIGHT);
    PressInTheQueue(engineer, VK_F2);
    const HWND list = GetFocus();
    ASSERT_NE(list, engineer.Item(kFirstRelayBoard).Hwnd());
    engineer.Window().TakeKeysLeft();
    PressInTheQueue(engineer, VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_TRUE(engineer.Item(kFirstRelayBoard).HasFocus());
    EXPECT_THAT(engineer.Window().TakeKeysLeft(), IsEmpty());
}

TEST_F(OnlineControlTest, WhenTheFrameGivesTheFocusBackAfterTheGridsEditorClosedItLandsOnTheGrid)
{
    constexpr std::uint32_t kFirstRelayBoardFitted = 0x04;
    actuator.SetNumber(rig::field::kHardwareOptions, kFirstRelayBoardFitted);
    rig::Engineer& engineer = OpenOnline(kRelays);
    engineer.TickUntil([&] { return engineer.IsEnabled(kRelaysRetrieve); });
    const win::WindowHandle pane(
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr));
    const win::WindowHandle grid = engineer.Item(kFirstRelayBoard);
    const auto control = engineer.Window().Control().As<IOleObject>();
    for (const bool byVerb : {false, true}) {
        SCOPED_TRACE(byVerb ? "by activating the control" : "by focusing its window");
        engineer.Focus(kFirstRelayBoard);
        PressInTheQueue(engineer, VK_RIGHT);
        PressInTheQueue(engineer, VK_F2);
        const HWND list = GetFocus();
        ASSERT_NE(list, grid.Hwnd());
        // Another window takes the focus, and the editor closes.
        pane.Focus();
        engineer.Settle();
        EXPECT_FALSE(IsWindowVisible(list));
        if (byVerb) {
            EXPECT_EQ(control->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
        } else {
            engineer.Window().ControlWindow().Focus();
        }
        ASSERT_TRUE(grid.HasFocus());
        PressInTheQueue(engineer, VK_LEFT);
    }
    DestroyWindow(pane);
}

TEST_F(OnlineControlTest, WhenTheFrameGivesTheFocusBackAfterADialogOfTheDTMClosedItLandsWhereTheUserWas)
{
    rig::Engineer& engineer = OpenOnline(kTravelHistogram);
    engineer.TickUntil([&] { return engineer.IsEnabled(kHistogramLoad); });
    const auto control = engineer.Window().Control().As<IOleObject>();
    const win::WindowHandle pane(
        CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr));
    for (const bool byVerb : {false, true}) {
        SCOPED_TRACE(byVerb ? "by activating the control" : "by focusing its window");
        engineer.Focus(kHistogramLoad);
        {
            const rig::FileDialogUser dialog(std::nullopt);
            PressInTheQueue(engineer, VK_SPACE);
            ASSERT_TRUE(dialog.WasAsked());
        }
        EXPECT_TRUE(engineer.Item(kHistogramLoad).HasFocus());
        // The frame is active again, has its own window in front first, and then gives the focus to its active object.
        pane.Focus();
        ASSERT_FALSE(engineer.Item(kHistogramLoad).HasFocus());
        if (byVerb) {
            EXPECT_EQ(control->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
        } else {
            engineer.Window().ControlWindow().Focus();
        }
        EXPECT_TRUE(engineer.Item(kHistogramLoad).HasFocus());
    }
    DestroyWindow(pane);
}

TEST_F(OnlineControlTest, StartsAgainWithTheActuatorThatANewChannelLeadsTo)
{
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.Tick(3);
    device->ReleaseCommunication();
    engineer.Settle();
    EXPECT_NE(engineer.StatusPane(kCommunicationPane), "Connected");

    actuator.SetTypeCode(146);
    device->SetCommunication(bus.Get());
    engineer.Settle();
    engineer.AwaitDashboard();
    EXPECT_THAT(engineer.Tree(), testing::HasSubstr("66(64 65)"));
    EXPECT_EQ(engineer.StatusPane(kCommunicationPane), "Connected");
}

TEST_F(OnlineControlTest, ANewConnectionThatReachesAnotherActuatorOffersItsViews)
{
    // The cable is pulled, and put back into the same actuator or into another of the type.
    constexpr struct {
        int typeCode;
        /// Whether the tree is built anew, and the dashboard of the actuator that is reached is shown.
        bool anew;
    } kCases[] = {{9, false}, {146, true}};
    for (const auto& [typeCode, anew] : kCases) {
        SCOPED_TRACE(typeCode);
        actuator.SetTypeCode(9);
        rig::Engineer& engineer = OpenOnline(kActuatorView);
        const std::string tree = engineer.Tree();
        ASSERT_THAT(tree, testing::Not(testing::HasSubstr("66(64 65)")));
        actuator.SetTypeCode(typeCode);
        // The identity check on the new connection reads the type.
        ConnectAnew(engineer);
        EXPECT_EQ(engineer.Tree().find("66(64 65)") != std::string::npos, anew) << engineer.Tree();
        EXPECT_EQ(engineer.Tree() == tree, !anew);
        EXPECT_EQ(engineer.ShownViewId(), anew ? kDashboard : kActuatorView);
        EXPECT_EQ(engineer.StatusPane(kCommunicationPane), "Connected");
        CloseFunctions();
    }
}

TEST_F(OnlineControlTest, ANewConnectionThatReachesAnotherActuatorOfTheTypeReadsItsBoards)
{
    // The cable is pulled, and put back into an actuator of the type with other boards. The tree stays as it is, and
    // the dashboard reads no boards of its own: the control reads them.
    actuator.SetTypeCode(9);
    actuator.SetNumber(rig::field::kHardwareOptions, 0x0C);
    rig::Engineer& engineer = OpenOnline(kDashboard);
    engineer.Settle();
    ASSERT_EQ(device->Describe(ViewType::Online, Param::kHardwareOptions).Value(), L"12");
    actuator.SetNumber(rig::field::kHardwareOptions, 0x04);
    ConnectAnew(engineer);
    engineer.Settle();
    EXPECT_EQ(device->Describe(ViewType::Online, Param::kHardwareOptions).Value(), L"4");
}

TEST_F(OnlineControlTest, TheNewsOfAReadThatComesAfterTheDeviceIsForgottenLeavesTheTreeAsItIs)
{
    // The identity check that forgets the device is still waiting for its answer when the news comes, or it has
    // refused another device, of another type, which the set then holds as not known.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        actuator.SetTypeCode(146);
        rig::Engineer& engineer = OpenOnline(kDashboard);
        const std::string tree = engineer.Tree();
        ASSERT_THAT(tree, testing::HasSubstr("66(64 65)"));
        const HWND dashboard = engineer.View();
        // The news of the serial number's read waits behind another control, until the identity check has begun.
        rig::SlowListener& slow = ListenSlowly(*device);
        slow.HoldUp(*device);
        device->Session(ViewType::Online, SessionCommand::Read, L"42");
        rig::AwaitWorker(*device);
        bus->Requests().Clear();
        frame->Calls().Clear();
        if (refused) {
            actuator.SetTypeCode(9);
            actuator.Patch(rig::record::kIdentity, 0, rig::Ascii("Someone Else", 16));
        } else {
            bus->Answer("read 33", rig::Reply::WhenTold);
        }
        rig::Ask(device->Dtm(), &IDtm::GetFunctions, rig::OperationState());
        ASSERT_TRUE(
            rig::Ask(device->Dtm(), &IDtm::InvokeFunctionRequest, L"id-1", rig::FunctionCall(rig::kIdentifyFunction)));
        bus->Requests().Await("read 33");
        if (refused) {
            frame->Calls().Await("OnInvokedFunctionFinished id-1 true");
        }
        slow.LetThrough(*device);
        engineer.TickWithoutSettling();
        EXPECT_EQ(engineer.Tree(), tree);
        EXPECT_EQ(engineer.View(), dashboard);

        if (!refused) {
            bus->AnswerHeld();
        }
        engineer.Settle();
        EXPECT_EQ(engineer.Tree(), tree);
        EXPECT_EQ(engineer.View(), dashboard);
        CloseFunctions();
    }
}

TEST_F(OnlineControlTest, AClosedControlIsUnloadedWhileTheFramePumpsOn)
{
    rig::Engineer& engineer = OpenOnline(kActuatorView);
    engineer.Tick(3);
    ASSERT_TRUE(IsLoaded(L"KestrovanePBGUI.dll"));
    CloseFunctions();
    EXPECT_TRUE(rig::PumpUntil([] {
        CoFreeUnusedLibrariesEx(0, 0);
        return !IsLoaded(L"KestrovanePBGUI.dll");
    }));

    // A hook, a timer or a window procedure that was left behind would now be called.
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_TAB, 0);
    rig::PumpWaiting();
    rig::Engineer& again = OpenFunction(*device, rig::kOnlineFunction);
    again.AwaitDashboard();
    EXPECT_EQ(again.ShownViewId(), kDashboard);
}

void OnlineControlTest::ExpectCyclesToLeaveNothingBehind(Modules modules, Visits visits)
{
    KeepNoFreedTexts();
    const std::size_t perLabel = LeftByEachLabel();
    // A frame has the system's dialogs loaded for its own use, so they stay when our modules go. Under Wine, each time
    // they are loaded again, the printer spooler that they load makes a mutex that it never closes.
    const win::UniqueLibrary dialogs(LoadLibraryW(L"comdlg32.dll"));
    const rig::Bytes project = modules == Modules::FreedWithTheProject ? device->Save() : rig::Bytes();
    for (const int function : {rig::kOnlineFunction, rig::kOfflineFunction}) {
        SCOPED_TRACE(function);
        const std::wstring server(function == rig::kOnlineFunction ? rig::kOnlineServer : rig::kOfflineServer);
        // A tour is long, and so is opening the project again: fewer of them show as much.
        const int kCycles = visits == Visits::EveryView || modules == Modules::FreedWithTheProject ? 3 : 4;
        std::vector<Remains> remains;
        std::vector<MarshallersRemains> marshallers;
        std::vector<std::size_t> labels;
        remains.reserve(kCycles);
        marshallers.reserve(kCycles);
        labels.reserve(kCycles);
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            const CreatedLabels created;
            rig::Engineer& engineer = OpenFunction(*device, function);
            if (function == rig::kOnlineFunction) {
                engineer.AwaitDashboard();
            }
            // The DTM's thread for notifications sets up what it needs to reach the controls at its first delivery,
            // on its own time; a DTM that is made anew has a new such thread, whose first delivery is awaited here.
            rig::Settler(*device).Settle();
            if (visits == Visits::EveryView) {
                for (const int view : engineer.ViewIds()) {
                    engineer.Open(view);
                }
            }
            CloseFunctions();
            // The objects of a closed window may go some time after it, on a busy machine: when none is left, its
            // module could be unloaded.
            if (modules == Modules::Kept) {
                EXPECT_TRUE(rig::PumpUntil([&] { return HoldsNothing(server); }));
            } else {
                if (modules == Modules::FreedWithTheProject) {
                    device->Close();
                }
                EXPECT_TRUE(rig::PumpUntil([&] {
                    CoFreeUnusedLibrariesEx(0, 0);
                    return !IsLoaded(server.c_str()) &&
                           (modules != Modules::FreedWithTheProject || !IsLoaded(rig::kDtmServer.data()));
                }));
                if (modules == Modules::FreedWithTheProject) {
                    Reopen(*device, project);
                }
            }
            // A read that the last tick asked for is done, and with it what the DTM keeps while it runs.
            rig::AwaitWorker(*device);
            rig::PumpWaiting();
            // What the frame, the bus and the actuator note down is the rig's, not ours: a slow machine's window may
            // have the actuator take a write, such as the call for its identification, that the window before did not.
            frame->Calls().Clear();
            bus->Requests().Clear();
            actuator.Writes().Clear();
            // A thread that has been told to end may take a while to be gone, on a busy machine.
            std::ignore = rig::PumpUntil([&] { return remains.empty() || OwnThreads() <= remains.front().threads; });
            EXPECT_TRUE(rig::PumpUntil(OurThreadsAreInTheirApartments));
            remains.push_back(CountRemains());
            marshallers.push_back(CountMarshallersHeap());
            labels.push_back(created.Count());
        }
        // The first window of each function may fill what the system keeps for the next ones.
        for (int cycle = 1; cycle < kCycles; ++cycle) {
            SCOPED_TRACE(cycle);
            EXPECT_LE(remains[cycle].handles, remains[cycle - 1].handles)
                << NewHandles(remains[cycle - 1], remains[cycle]);
            EXPECT_EQ(remains[cycle].windows, remains[0].windows);
            EXPECT_THAT(MoreGraphicsObjects(remains[cycle - 1].graphics, remains[cycle].graphics), IsEmpty());
            EXPECT_LE(remains[cycle].threads, remains[0].threads) << NewThreads(remains[0], remains[cycle]);
            EXPECT_LE(remains[cycle].freeSlot, remains[cycle - 1].freeSlot);
            EXPECT_LE(remains[cycle].blocks, remains[cycle - 1].blocks + labels[cycle] * perLabel)
                << NewBlocks(remains[cycle - 1], remains[cycle]);
            EXPECT_LE(marshallers[cycle].blocks, marshallers[cycle - 1].blocks)
                << NewThreads(remains[cycle - 1], remains[cycle])
                << GrownSizes(marshallers[cycle - 1].busy, marshallers[cycle].busy)
                << NewBlocks(marshallers[cycle - 1].busy, marshallers[cycle].busy);
        }
    }
}

TEST_F(OnlineControlTest, OpeningAndClosingItsWindowsOverAndOverLeavesNothingBehind)
{
    // The DTM keeps what it learns of the device while it is connected, and the timer of a slow machine may have the
    // dashboard read some of what it shows before its window closes: it reads all of it once here, so that the DTM
    // learns nothing more in the windows that are counted.
    rig::Engineer& first = OpenOnline(kDashboard);
    first.TickUntil([&] { return bus->Requests().Count(kDashboardsLastRead) > 0; });
    CloseFunctions();
    ExpectCyclesToLeaveNothingBehind(Modules::Kept);
}

TEST_F(OnlineControlTest, AFrameThatFreesUnusedLibrariesBetweenItsWindowsKeepsNothingOfTheUnloadedModules)
{
    // Each window loads the modules anew.
    SetTimeLimit(std::chrono::minutes(2));
    rig::Engineer& first = OpenOnline(kDashboard);
    first.TickUntil([&] { return bus->Requests().Count(kDashboardsLastRead) > 0; });
    CloseFunctions();
    ExpectCyclesToLeaveNothingBehind(Modules::Freed);
}

TEST_F(OnlineControlTest, AFrameThatClosesAndOpensTheProjectBetweenItsWindowsKeepsNothingOfTheUnloadedDtm)
{
    // Each window loads the modules anew, the DTM's among them.
    SetTimeLimit(std::chrono::minutes(2));
    // Each DTM that is made takes in the frame's schemas, and what it takes in goes with the last DTM.
    const ScratchFolder schemas;
    for (const wchar_t* name : {L"DTMParameterSchema.xml", L"FDTDataTypesSchema.xml"}) {
        schemas.Write(name, R"(<Schema xmlns="urn:schemas-microsoft-com:xml-data"><ElementType name="FDT"/></Schema>)");
    }
    frame->SetSchemaPath(schemas.Path());
    rig::Engineer& first = OpenOnline(kDashboard);
    first.TickUntil([&] { return bus->Requests().Count(kDashboardsLastRead) > 0; });
    CloseFunctions();
    ExpectCyclesToLeaveNothingBehind(Modules::FreedWithTheProject);
}

TEST_F(OnlineControlTest, WindowsInWhichEveryViewWasShownLeaveNothingBehind)
{
    SetTimeLimit(std::chrono::minutes(4));
    // The views read what they show once here, so that the DTM learns nothing more in the windows that are counted.
    rig::Engineer& first = OpenOnline(kDashboard);
    first.TickUntil([&] { return bus->Requests().Count(kDashboardsLastRead) > 0; });
    for (const int view : first.ViewIds()) {
        first.Open(view);
        first.Tick();
    }
    CloseFunctions();
    ExpectCyclesToLeaveNothingBehind(Modules::Kept, Visits::EveryView);
}

/// Answers every notification and keeps nothing of it.
class Deaf : public com::Object<com::Dual<IUpdateUI, kHelmsgateLibrary>> {
public:
    STDMETHODIMP UpdateUI(LONG, VARIANT) override { return S_OK; }
};

TEST_F(OnlineControlTest, TheBlocksThatTheMarshallerKeepsAreToldApartFromOurs)
{
    KeepNoFreedTexts();
    const com::Ptr<IUpdateUI> deaf = com::Make<Deaf>();
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(__uuidof(IUpdateUI), deaf.Get(), &stream), S_OK);
    // As the DTM's notification thread calls a control. The first calls set up the way there.
    constexpr std::size_t kCalls = 20;
    Remains before;
    Remains after;
    std::atomic<bool> done = false;
    std::thread notifier([&] {
        const com::Apartment free(COINIT_MULTITHREADED);
        IUpdateUI* control = nullptr;
        CoGetInterfaceAndReleaseStream(stream, __uuidof(IUpdateUI), reinterpret_cast<void**>(&control));
        const com::Bstr text(L"<DTMInfo state=\"Online\"/>");
        VARIANT data{};
        V_VT(&data) = VT_BSTR;
        V_BSTR(&data) = text.Get();
        for (Remains* count : {&before, &after}) {
            for (std::size_t call = 0; call < kCalls; ++call) {
                control->UpdateUI(1, data);
            }
            *count = CountRemains();
        }
        control->Release();
        done = true;
    });
    EXPECT_TRUE(rig::PumpUntil([&] { return done.load(); }));
    notifier.join();
    // Both counts were made before either was taken: neither holds more than the other.
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_THAT(after.emptiedVariants - before.emptiedVariants, testing::AnyOf(std::size_t{0}, kCalls));

    // What we would leave behind has other forms: a text, and emptied VARIANTs of our own in a block of that size.
    const Remains settled = CountRemains();
    auto* const variants = static_cast<VARIANT*>(CoTaskMemAlloc(2 * sizeof(VARIANT)));
    VariantInit(&variants[0]);
    VariantInit(&variants[1]);
    const BSTR text = SysAllocString(L"Function5");
    const Remains leaking = CountRemains();
    CoTaskMemFree(variants);
    SysFreeString(text);
    // The count that is kept holds nothing where the next one counts.
    EXPECT_EQ(leaking.blocks, settled.blocks + 2);
    EXPECT_EQ(leaking.emptiedVariants, settled.emptiedVariants);
}

TEST_F(OnlineControlTest, TheStubTablesThatTheMarshallerLeavesAreToldApartFromAnInterfaceThatWeKeepMarshalled)
{
    // As a control's interface waits in the table for the DTM's notification thread. The first sets up the way there.
    com::InterfaceTable table;
    const com::Ptr<IUpdateUI> deaf = com::Make<Deaf>();
    const auto marshal = [&] {
        const std::optional<DWORD> cookie = table.Register(deaf.Get(), __uuidof(IUpdateUI));
        EXPECT_TRUE(cookie);
        return cookie.value_or(0);
    };
    table.Revoke(marshal());
    const MarshallersRemains before = CountMarshallersHeap();
    constexpr std::size_t kRounds = 5;
    for (std::size_t round = 0; round < kRounds; ++round) {
        table.Revoke(marshal());
    }
    const MarshallersRemains after = CountMarshallersHeap();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_THAT(after.unusedStubTables - before.unusedStubTables, testing::AnyOf(std::size_t{0}, kRounds));

    // One that is never revoked keeps its stub, and the stub its table.
    const DWORD kept = marshal();
    const MarshallersRemains keeping = CountMarshallersHeap();
    table.Revoke(kept);
    EXPECT_GT(keeping.blocks, after.blocks);
    EXPECT_EQ(keeping.unusedStubTables, after.unusedStubTables);
}

TEST_F(OnlineControlTest, TheNamespaceRecordsThatTheXmlParserLeavesAreToldApartFromADocumentThatWeKeep)
{
    KeepNoFreedTexts();
    // Through the parser alone, as the DTM lists a function's name: an attribute with a prefix, made on its own and
    // added to an element.
    const auto addAttributes = [](std::size_t count) {
        CLSID document30{};
        EXPECT_EQ(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &document30), S_OK);
        const auto document = com::CreateInstance<IXMLDOMDocument>(document30);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        EXPECT_EQ(document->loadXML(com::Bstr(L"<r xmlns:p='urn:p'><e/></r>").Get(), &loaded), S_OK);
        com::Ptr<IXMLDOMElement> root;
        com::Ptr<IXMLDOMNode> element;
        com::Ptr<IXMLDOMNamedNodeMap> attributes;
        EXPECT_EQ(document->get_documentElement(root.Put()), S_OK);
        EXPECT_EQ(root->get_firstChild(element.Put()), S_OK);
        EXPECT_EQ(element->get_attributes(attributes.Put()), S_OK);
        for (std::size_t made = 0; made < count; ++made) {
            com::Ptr<IXMLDOMNode> attribute;
            EXPECT_EQ(document->createNode(com::Variant(int{NODE_ATTRIBUTE}).Get(),
                                           com::Bstr(L"p:a" + std::to_wstring(made)).Get(), com::Bstr(L"urn:p").Get(),
                                           attribute.Put()),
                      S_OK);
            EXPECT_EQ(attributes->setNamedItem(attribute.Get(), com::Ptr<IXMLDOMNode>().Put()), S_OK);
        }
        return document;
    };
    // The first sets up what the parser keeps for the next ones.
    std::ignore = addAttributes(1);
    const MarshallersRemains before = CountMarshallersHeap();
    constexpr std::size_t kAttributes = 5;
    std::ignore = addAttributes(kAttributes);
    const MarshallersRemains after = CountMarshallersHeap();
    EXPECT_EQ(after.blocks, before.blocks) << GrownSizes(before.busy, after.busy) << NewBlocks(before.busy, after.busy);
    EXPECT_THAT(after.namespaceRecords - before.namespaceRecords, testing::AnyOf(std::size_t{0}, kAttributes));

    // A document that is kept is counted by its nodes.
    const auto kept = addAttributes(kAttributes);
    const MarshallersRemains keeping = CountMarshallersHeap();
    EXPECT_GT(keeping.blocks, after.blocks);
}

TEST_F(OnlineControlTest, TheEntriesThatTheXmlParserChainsInItsTablesAreToldApartFromACollectionThatWeKeep)
{
    KeepNoFreedTexts();
    const ScratchFolder schemas;
    // More namespaces than the collection's table has places, so that every table chains some, and a different number
    // each time.
    constexpr int kSchemas = 40;
    for (int schema = 0; schema < kSchemas; ++schema) {
        schemas.Write(L"s" + std::to_wstring(schema) + L".xml",
                      R"(<Schema xmlns="urn:schemas-microsoft-com:xml-data"><ElementType name="E"/></Schema>)");
    }
    const auto collect = [&] {
        CLSID cache30{};
        EXPECT_EQ(CLSIDFromProgID(L"Msxml2.XMLSchemaCache.3.0", &cache30), S_OK);
        const auto collection = com::CreateInstance<IXMLDOMSchemaCollection>(cache30);
        for (int schema = 0; schema < kSchemas; ++schema) {
            const std::wstring name = L"s" + std::to_wstring(schema) + L".xml";
            EXPECT_EQ(collection->add(com::Bstr(L"x-schema:" + name).Get(), com::Variant(schemas.Path(name)).Get()),
                      S_OK);
        }
        return collection;
    };
    // The first sets up what the parser keeps for the next ones.
    std::ignore = collect();
    const MarshallersRemains before = CountMarshallersHeap();
    // Each collection that is made holds the same, however its table mixes it.
    std::vector<std::size_t> counts;
    std::vector<std::size_t> chained;
    for (int made = 0; made < 6; ++made) {
        const auto collection = collect();
        const MarshallersRemains holding = CountMarshallersHeap();
        counts.push_back(holding.blocks);
        chained.push_back(holding.chainedEntries - before.chainedEntries);
    }
    EXPECT_THAT(counts, testing::Each(counts.front())) << testing::PrintToString(chained);
    EXPECT_THAT(chained, testing::Each(testing::Gt(std::size_t{0})));
    // A collection that is kept is counted by its table, its keys and its schemas, and nothing of it stays once it is
    // let go of.
    EXPECT_GT(counts.front(), before.blocks + kSchemas);
    EXPECT_EQ(CountMarshallersHeap().blocks, before.blocks);
}

TEST_F(OnlineControlTest, ABlockThatLooksLikeAnEntryOfTheXmlParsersTablesButLiesInNoChainIsCounted)
{
    // Made where the system's libraries allocate, and holding what a chained entry holds: no next one, a key, what it
    // holds, and its mark of use; as a text of the parser's may, after its end, where the block was such an entry once.
    const auto [allocate, free] = SystemsRuntime();
    ASSERT_TRUE(allocate && free);
    static const char key[] = "bitEnumerator";
    static const int held = 0;
    const MarshallersRemains before = CountMarshallersHeap();
    const std::unique_ptr<void, Free> block(allocate(sizeof(XmlTableEntry)), free);
    const XmlTableEntry looks{nullptr, key, nullptr, nullptr, &held, 1};
    std::memcpy(block.get(), &looks, sizeof looks);
    EXPECT_EQ(CountMarshallersHeap().blocks, before.blocks + 1);
}

TEST_F(OnlineControlTest, TheEventThatAMutexMakesWhenItIsWaitedForIsToldApartFromOurs)
{
    std::mutex mutex;
    const auto events = [] { return MutexEvents(Remains::OwnHeap().Handle()).size(); };
    // The first thread may set up what the process keeps for the next ones.
    std::thread([] {}).join();
    const Remains before = CountRemains();
    const std::size_t eventsBefore = events();
    std::unique_lock held(mutex);
    std::thread waiter([&] { const std::lock_guard lock(mutex); });
    // The waiter makes the mutex's event before it waits for it.
    EXPECT_TRUE(rig::PumpUntil([&] { return events() > eventsBefore; }));
    held.unlock();
    waiter.join();
    const Remains contended = CountRemains();
    EXPECT_EQ(contended.handles, before.handles) << NewHandles(before, contended);

    // An event of ours is counted.
    const win::UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const Remains ours = CountRemains();
    EXPECT_EQ(ours.handles, before.handles + 1) << NewHandles(before, ours);
}

TEST_F(OnlineControlTest, TheGraphicsObjectsAndIconsThatAreLeftBehindAreCounted)
{
    using Type = GraphicsObjects::Type;
    const Remains before = CountRemains();
    ASSERT_TRUE(before.graphics.seen);
    {
        const win::UniqueFont font(
            CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        const win::UniqueBitmap bitmap(CreateBitmap(8, 8, 1, 1, nullptr));
        const win::UniqueBrush brush(CreateSolidBrush(RGB(0x12, 0x34, 0x56)));
        constexpr int kSide = 16;
        const std::array<BYTE, kSide * kSide / 8> mask{};
        const std::array<BYTE, kSide * kSide / 8> image{};
        const win::UniqueIcon icon(CreateIcon(nullptr, kSide, kSide, 1, 1, mask.data(), image.data()));
        ASSERT_TRUE(font && bitmap && brush && icon);
        // Held, the screen's is no longer one that the system keeps for the next window that asks.
        const HDC screen = GetDC(nullptr);
        const Remains leaving = CountRemains();
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(leaving.graphics.Of(Type::DeviceContext), before.graphics.Of(Type::DeviceContext) + 1);
        EXPECT_EQ(leaving.graphics.Of(Type::Font), before.graphics.Of(Type::Font) + 1);
        EXPECT_EQ(leaving.graphics.Of(Type::Brush), before.graphics.Of(Type::Brush) + 1);
        EXPECT_EQ(leaving.graphics.Of(Type::Icon), before.graphics.Of(Type::Icon) + 1);
        // The icon may keep bitmaps of its own.
        EXPECT_GT(leaving.graphics.Of(Type::Bitmap), before.graphics.Of(Type::Bitmap));
        EXPECT_THAT(MoreGraphicsObjects(before.graphics, leaving.graphics),
                    AllOf(testing::HasSubstr(" font \"Tahoma\" -13\n"), testing::HasSubstr(" bitmap 8 x 8, 1 bits\n"),
                          testing::HasSubstr(" brush style 0 #123456\n"),
                          testing::HasSubstr(" icon or cursor 16 x 16")));
    }
    // Deleted, they are counted no more, and the count that is kept holds nothing where the next one counts.
    const Remains after = CountRemains();
    EXPECT_EQ(after.graphics.counts, before.graphics.counts) << MoreGraphicsObjects(before.graphics, after.graphics);
}

TEST_F(OnlineControlTest, TheRuntimesRecordOfALiveThreadIsToldApartFromOurs)
{
    ASSERT_NE(ThreadRecordSize(), 0u);
    const Remains before = CountRemains();
    std::atomic<bool> started = false;
    std::atomic<bool> done = false;
    // As a new thread of the DTM, whose first use of the runtime comes when it pleases.
    std::thread thread([&] {
        errno = 0;
        started = true;
        while (!done) {
            Sleep(1);
        }
    });
    EXPECT_TRUE(rig::PumpUntil([&] { return started.load(); }));
    const Remains during = CountRemains();
    done = true;
    thread.join();
    const Remains after = CountRemains();
    EXPECT_EQ(during.threadRecords, before.threadRecords + 1);
    EXPECT_EQ(after.threadRecords, before.threadRecords);
}

/// Work for a pool of the system's, which each worker that takes it does as the workers that run the calls to the DTM's
/// apartment do: it enters the free apartment, and has rpcrt4 keep its record of the thread. Each also makes a block of
/// ours and a critical section of ours, and waits until every item has begun, so that the pool needs a worker for each,
/// and then until it is let go. Where fiber-local values are kept, each worker keeps one in a slot of the system's, as
/// a system library might, and one in a slot of ours.
struct PoolWork {
    std::size_t items = 0;
    DWORD systems = FLS_OUT_OF_INDEXES;
    DWORD ours = FLS_OUT_OF_INDEXES;
    bool keepFiberLocals = false;
    std::atomic<std::size_t> begun = 0;
    std::atomic<std::size_t> ended = 0;
    std::atomic<bool> letGo = false;
    std::array<std::atomic<DWORD>, 16> workers{};
    std::array<void*, 16> blocks{};
    std::array<CRITICAL_SECTION*, 16> sections{};

    static void CALLBACK FreeValue(void* value) { HeapFree(GetProcessHeap(), 0, value); }

    static void CALLBACK Run(PTP_CALLBACK_INSTANCE, void* context)
    {
        auto& work = *static_cast<PoolWork*>(context);
        const std::size_t item = work.begun.fetch_add(1);
        {
            const com::Apartment free(COINIT_MULTITHREADED);
            using CurrentCall = void*(RPC_ENTRY*)();
            const auto currentCall = reinterpret_cast<CurrentCall>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"rpcrt4.dll"), "I_RpcGetCurrentCallHandle")));
            currentCall();
            if (work.keepFiberLocals && !FlsGetValue(work.ours)) {
                FlsSetValue(work.ours, HeapAlloc(GetProcessHeap(), 0, 24));
                FlsSetValue(work.systems, LocalAlloc(LMEM_FIXED, 24));
            }
            work.workers[item] = GetCurrentThreadId();
            work.blocks[item] = HeapAlloc(GetProcessHeap(), 0, 24);
            work.sections[item] =
                static_cast<CRITICAL_SECTION*>(HeapAlloc(GetProcessHeap(), 0, sizeof(CRITICAL_SECTION)));
            InitializeCriticalSection(work.sections[item]);
            while (work.begun < work.items || !work.letGo) {
                Sleep(1);
            }
        }
        // Once the item has left the apartment; the pool's own record of it goes just after it returns.
        ++work.ended;
    }

    /// Runs `items` of it in `environment`, and answers once each has begun.
    void Start(std::size_t count, TP_CALLBACK_ENVIRON& environment)
    {
        Free();
        items = count;
        begun = 0;
        ended = 0;
        letGo = false;
        for (std::size_t item = 0; item < count; ++item) {
            EXPECT_TRUE(TrySubmitThreadpoolCallback(Run, this, &environment));
        }
        EXPECT_TRUE(rig::PumpUntil([&] { return begun == items && workers[items - 1] != 0; }));
        EXPECT_TRUE(rig::PumpUntil([&] {
            return std::ranges::all_of(std::span(sections).first(items),
                                       [](const auto* section) { return section && section->DebugInfo; });
        }));
    }

    void End()
    {
        letGo = true;
        EXPECT_TRUE(rig::PumpUntil([&] { return ended == items; }));
    }

    void Free()
    {
        for (std::size_t item = 0; item < items; ++item) {
            HeapFree(GetProcessHeap(), 0, std::exchange(blocks[item], nullptr));
            DeleteCriticalSection(sections[item]);
            HeapFree(GetProcessHeap(), 0, std::exchange(sections[item], nullptr));
            workers[item] = 0;
        }
        items = 0;
    }
};

/// A free apartment of a thread of its own, entered before the constructor returns and left by the destructor.
class FreeApartment {
public:
    FreeApartment()
        : m_thread([this] {
              const com::Apartment free(COINIT_MULTITHREADED);
              m_entered = true;
              while (!m_done) {
                  Sleep(1);
              }
          })
    {
        EXPECT_TRUE(rig::PumpUntil([&] { return m_entered.load(); }));
    }
    FreeApartment(const FreeApartment&) = delete;
    FreeApartment& operator=(const FreeApartment&) = delete;
    ~FreeApartment()
    {
        m_done = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_entered = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

TEST_F(OnlineControlTest, TheRecordsOfTheSystemsPoolWorkersAreToldApartFromOurs)
{
    ASSERT_TRUE(PoolProcedure());
    // The free apartment lives throughout, as the DTM's does.
    std::optional<FreeApartment> apartment(std::in_place);
    ASSERT_TRUE(FiberLocalSlots().seen);
    PoolWork work;
    // The system's library frees its values as it made them.
    work.systems = FlsAlloc(reinterpret_cast<PFLS_CALLBACK_FUNCTION>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LocalFree"))));
    work.ours = FlsAlloc(PoolWork::FreeValue);
    ASSERT_NE(work.systems, FLS_OUT_OF_INDEXES);
    ASSERT_NE(work.ours, FLS_OUT_OF_INDEXES);
    // A pool of its own, whose workers end when it is closed.
    PTP_POOL pool = CreateThreadpool(nullptr);
    ASSERT_TRUE(pool);
    TP_CALLBACK_ENVIRON environment;
    InitializeThreadpoolEnvironment(&environment);
    SetThreadpoolCallbackPool(&environment, pool);
    constexpr std::size_t kFirstWorkers = 4;
    constexpr std::size_t kWorkers = 8;
    // The first round sets up what the system keeps for the next ones.
    work.Start(kFirstWorkers, environment);
    work.End();
    work.Free();
    // The pool's record of an item goes just after the item has returned, on the worker's own time.
    Remains before = CountRemains();
    EXPECT_TRUE(rig::PumpUntil([&] {
        Sleep(20);
        const std::size_t last = before.blocks;
        before = CountRemains();
        return before.blocks == last;
    }));
    const MarshallersRemains marshallersBefore = CountMarshallersHeap();

    // More workers come, and then wait for more for a few seconds: while they live, what they keep is told apart. A
    // block and a critical section with its debug record for each item are ours, and so is the fiber-local value that
    // each worker keeps in a slot of ours.
    work.keepFiberLocals = true;
    work.Start(kWorkers, environment);
    work.End();
    constexpr std::size_t kOursAWorker = 4;
    Remains during;
    EXPECT_TRUE(rig::PumpUntil([&] {
        during = CountRemains();
        return during.poolWorkers >= kWorkers && during.blocks == before.blocks + kOursAWorker * kWorkers;
    }));
    const MarshallersRemains marshallersDuring = CountMarshallersHeap();
    EXPECT_GE(during.poolWorkers, kWorkers);
    EXPECT_EQ(during.threads, before.threads) << NewThreads(before, during);
    EXPECT_EQ(during.blocks, before.blocks + kOursAWorker * kWorkers) << NewBlocks(before, during);
    EXPECT_EQ(marshallersDuring.blocks, marshallersBefore.blocks)
        << NewBlocks(marshallersBefore.busy, marshallersDuring.busy);

    // A thread of ours is counted. It is none of the threading runtime's, which keeps what it had for a thread that has
    // ended for the next one.
    static std::atomic<bool> running = false;
    static std::atomic<bool> counted = false;
    struct Ours {
        static DWORD WINAPI Run(void*)
        {
            running = true;
            while (!counted) {
                Sleep(1);
            }
            return 0;
        }
    };
    running = false;
    counted = false;
    const win::UniqueHandle ours(CreateThread(nullptr, 0, Ours::Run, nullptr, 0, nullptr));
    ASSERT_TRUE(ours);
    EXPECT_TRUE(rig::PumpUntil([&] { return running.load(); }));
    const Remains withOurs = CountRemains();
    counted = true;
    WaitForSingleObject(ours.get(), INFINITE);
    EXPECT_EQ(withOurs.threads, during.threads + 1) << NewThreads(during, withOurs);

    // The workers go as their pool is closed, and leave nothing but what is ours: the pool takes its own blocks with
    // it, and each worker's fiber-local values go with it.
    const std::size_t withoutAPool = CountRemains().blocks;
    CloseThreadpool(CreateThreadpool(nullptr));
    const std::size_t withoutAnother = CountRemains().blocks;
    const PTP_POOL another = CreateThreadpool(nullptr);
    const std::size_t ofAPool = CountRemains().blocks - withoutAnother;
    CloseThreadpool(another);
    EXPECT_EQ(CountRemains().blocks, withoutAPool);
    std::array<DWORD, kWorkers> workers{};
    std::ranges::copy(std::span(work.workers).first(kWorkers), workers.begin());
    std::ranges::sort(workers);
    CloseThreadpool(pool);
    EXPECT_TRUE(rig::PumpUntil([&] {
        const Remains now = CountRemains();
        return now.threads == before.threads &&
               std::ranges::none_of(now.threadList, [&](const Remains::Thread& thread) {
                   return std::ranges::binary_search(workers, thread.id);
               });
    }));
    const Remains after = CountRemains();
    EXPECT_EQ(after.blocks + ofAPool, before.blocks + 3 * kWorkers) << NewBlocks(before, after);
    EXPECT_LE(CountMarshallersHeap().blocks, marshallersBefore.blocks);
    work.Free();
    FlsFree(work.ours);
    FlsFree(work.systems);
    apartment.reset();
}

TEST_F(OnlineControlTest, TheEventThatAConnectionOfTheMarshallerKeepsIsToldApartFromOurs)
{
    // A call from this apartment to an object of the free apartment goes through the marshaller's transport, over a
    // connection of which both ends are in this process.
    std::optional<FreeApartment> apartment(std::in_place);
    IStream* stream = nullptr;
    // The thread asserts nothing itself: the test framework would keep a record of it, and a thread to watch it.
    HRESULT marshalled = E_FAIL;
    std::thread([&] {
        const com::Apartment free(COINIT_MULTITHREADED);
        const com::Ptr<IUpdateUI> made = com::Make<Deaf>();
        marshalled = CoMarshalInterThreadInterfaceInStream(__uuidof(IUpdateUI), made.Get(), &stream);
    }).join();
    ASSERT_EQ(marshalled, S_OK);
    com::Ptr<IUpdateUI> deaf;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(stream, __uuidof(IUpdateUI), deaf.PutVoid()), S_OK);
    const VARIANT nothing{};
    ASSERT_EQ(deaf->UpdateUI(1, nothing), S_OK);
    // The caller's end has read the answer before the call returns, and keeps its event while no call uses it. The
    // serving end may still be writing the answer, and is left alone.
    const std::pmr::vector<KeepingConnection> connections = KeepingConnections();
    const auto caller = std::ranges::find(connections, false, &KeepingConnection::server);
    ASSERT_NE(caller, connections.end());
    const auto counted = [](const Remains& count, HANDLE handle) {
        return std::ranges::count(count.ownHandles, handle) > 0;
    };
    const Remains keeping = CountRemains();
    EXPECT_FALSE(counted(keeping, caller->kept));

    // The same event, taken from the connection as the transport takes it for a read, is one that we hold, and counted.
    const HANDLE taken = InterlockedExchangePointer(&caller->connection->kept, nullptr);
    ASSERT_EQ(taken, caller->kept);
    const Remains holding = CountRemains();
    InterlockedExchangePointer(&caller->connection->kept, taken);
    EXPECT_TRUE(counted(holding, taken)) << NewHandles(keeping, holding);
    // Kept again, it is passed over, and the connection goes on.
    EXPECT_FALSE(counted(CountRemains(), taken));
    EXPECT_EQ(deaf->UpdateUI(1, nothing), S_OK);
    deaf.Reset();
    apartment.reset();
}

/// A stream that holds whoever uses it until it is let go, and then fails.
class HeldStream : public com::Object<IStream> {
public:
    std::atomic<bool> entered = false;
    std::atomic<bool> letGo = false;

    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return Hold(); }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return Hold(); }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return Hold(); }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return Hold(); }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return Hold(); }
    STDMETHODIMP Commit(DWORD) override { return Hold(); }
    STDMETHODIMP Revert() override { return Hold(); }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return Hold(); }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return Hold(); }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return Hold(); }
    STDMETHODIMP Clone(IStream**) override { return Hold(); }

private:
    HRESULT Hold()
    {
        entered = true;
        while (!letGo) {
            Sleep(1);
        }
        return E_FAIL;
    }
};

/// Work for the system's pool that calls into the DTM as a call that comes to its apartment does: on the worker, which
/// enters the free apartment, a DTM made through its module's factory loads a data set from `stream`.
struct CallIntoTheDtm {
    com::Ptr<HeldStream> stream = com::Make<HeldStream>();
    std::atomic<bool> done = false;

    static void CALLBACK Run(PTP_CALLBACK_INSTANCE, void* context)
    {
        auto& call = *static_cast<CallIntoTheDtm*>(context);
        {
            const com::Apartment free(COINIT_MULTITHREADED);
            using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
            const auto getClassObject = reinterpret_cast<GetClassObject>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(rig::kDtmServer.data()), "DllGetClassObject")));
            CLSID dtm{};
            com::Ptr<IClassFactory> factory;
            com::Ptr<IPersistStreamInit> made;
            if (getClassObject && CLSIDFromProgID(rig::kDtmProgId.data(), &dtm) == S_OK &&
                getClassObject(dtm, IID_IClassFactory, reinterpret_cast<void**>(factory.Put())) == S_OK &&
                factory->CreateInstance(nullptr, __uuidof(IPersistStreamInit), reinterpret_cast<void**>(made.Put())) ==
                    S_OK) {
                made->Load(call.stream.Get());
            }
        }
        call.done = true;
    }
};

TEST_F(OnlineControlTest, APoolWorkerThatStaysInsideACallOfOursIsCountedAndAnIdleOneIsNot)
{
    ASSERT_TRUE(PoolProcedure());
    const win::UniqueLibrary dtm(LoadLibraryW((com::Module::Folder() / rig::kDtmServer).c_str()));
    ASSERT_TRUE(dtm);
    // The free apartment lives throughout, as it does beside a DTM, and with it what the system keeps for it.
    std::optional<FreeApartment> apartment(std::in_place);
    // Calls that return at once leave idle workers, which have run our code and are the system's again.
    constexpr std::size_t kCalls = 8;
    const auto callAndReturn = [] {
        std::array<CallIntoTheDtm, kCalls> calls;
        for (CallIntoTheDtm& call : calls) {
            call.stream->letGo = true;
            EXPECT_TRUE(TrySubmitThreadpoolCallback(CallIntoTheDtm::Run, &call, nullptr));
        }
        EXPECT_TRUE(rig::PumpUntil(
            [&] { return std::ranges::all_of(calls, [](const auto& call) { return call.done.load(); }); }));
    };
    // A call that stays inside the DTM, counted while it stays.
    const auto callAndStay = [] {
        CallIntoTheDtm held;
        EXPECT_TRUE(TrySubmitThreadpoolCallback(CallIntoTheDtm::Run, &held, nullptr));
        EXPECT_TRUE(rig::PumpUntil([&] { return held.stream->entered.load(); }));
        Remains inside = CountRemains();
        held.stream->letGo = true;
        EXPECT_TRUE(rig::PumpUntil([&] { return held.done.load(); }));
        return inside;
    };
    // The first calls set up what the system keeps for the next ones, such as the thread that hosts objects of the
    // apartments' kind for the free apartment.
    std::ignore = callAndStay();
    callAndReturn();
    const Remains before = CountRemains();
    callAndReturn();
    const Remains idle = CountRemains();
    EXPECT_GE(idle.poolWorkers, 1u);
    EXPECT_EQ(idle.threads, before.threads) << NewThreads(before, idle);

    const Remains inside = callAndStay();
    EXPECT_EQ(inside.threads, before.threads + 1) << NewThreads(before, inside);
    EXPECT_EQ(std::ranges::count(inside.threadList, true, &Remains::Thread::inside), 1) << NewThreads(before, inside);
    // Back in the pool, it is the system's again.
    EXPECT_TRUE(rig::PumpUntil([&] { return CountRemains().threads == before.threads; }))
        << NewThreads(before, CountRemains());
    apartment.reset();
}

TEST_F(OnlineControlTest, AWorkerThatEndsBetweenTheListOfThreadsAndTheLookAtItIsNotCounted)
{
    ASSERT_TRUE(PoolProcedure());
    // A pool of its own with one worker, which ends when the pool is closed.
    PTP_POOL pool = CreateThreadpool(nullptr);
    ASSERT_TRUE(pool);
    SetThreadpoolThreadMaximum(pool, 1);
    TP_CALLBACK_ENVIRON environment;
    InitializeThreadpoolEnvironment(&environment);
    SetThreadpoolCallbackPool(&environment, pool);
    static std::atomic<DWORD> worker = 0;
    worker = 0;
    struct Item {
        static void CALLBACK Run(PTP_CALLBACK_INSTANCE, void*) { worker = GetCurrentThreadId(); }
    };
    ASSERT_TRUE(TrySubmitThreadpoolCallback(Item::Run, nullptr, &environment));
    ASSERT_TRUE(rig::PumpUntil([&] { return worker != 0; }));
    const std::pmr::vector<DWORD> listed = OwnThreadIds();
    ASSERT_TRUE(std::ranges::binary_search(listed, worker.load()));
    const std::size_t withTheWorker = OwnThreads(listed);

    CloseThreadpool(pool);
    ASSERT_TRUE(rig::PumpUntil([&] { return HasEnded(worker); }));
    EXPECT_EQ(OwnThreads(listed), withTheWorker);
}

TEST_F(OnlineControlTest, ASecondWindowOfTheOpenFunctionIsRefusedAndTheFirstGoesOn)
{
    rig::Engineer& engineer = OpenOnline(kDashboard);
    ASSERT_EQ(FunctionEnabled(*device, rig::kOnlineFunction), L"0");
    // A frame that opens the function all the same may give the new control the invoke id of the first, by which the
    // DTM also takes a control back, one of its own, or none.
    for (const std::wstring& invokeId : {engineer.Window().InvokeId(), std::wstring(L"Again"), std::wstring()}) {
        SCOPED_TRACE(text::ToUtf8(invokeId));
        const std::string why =
            Refusal(invokeId, rig::kOnlineControlProgId, engineer.Window().InvokeId(), rig::kOnlineControlProgId);
        const std::size_t logged = LoggedRecords(why).size();
        const auto second = com::CreateInstance<IUnknown>(device->ControlFor(rig::kOnlineFunction));
        EXPECT_FALSE(rig::Ask(second, &IDtmActiveXControl::Init, invokeId, rig::FunctionCall(rig::kOnlineFunction),
                              device->Dtm().Get()));
        EXPECT_EQ(LoggedRecords(why).size(), logged + 1);
        EXPECT_EQ(FunctionEnabled(*device, rig::kOnlineFunction), L"0");
        EXPECT_TRUE(rig::Ask(second, &IDtmActiveXControl::PrepareToRelease));
    }
    EXPECT_THROW(rig::FunctionWindow(*device, rig::kOnlineFunction), std::runtime_error);

    // What the DTM answers the control: a failure, which a refused lock of the data set is not, and no lock.
    const int locks = device->Node().locks;
    VARIANT_BOOL registered = VARIANT_TRUE;
    EXPECT_EQ(device->Dtm().As<IDTMBaseServices>()->RegisterActiveXControl(
                  com::Bstr(rig::kOnlineControlProgId).Get(), com::Bstr(L"Third").Get(),
                  com::Make<rig::Listener>()->Unknown(), VARIANT_TRUE, &registered),
              HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(registered, VARIANT_FALSE);
    EXPECT_EQ(device->Node().locks, locks);

    actuator.SetNumber(rig::field::kPosition, 48);
    engineer.TickUntil([&] { return engineer.Text(kPositionBox) == "48.0 %"; });
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
}

TEST_F(OnlineControlTest, AnInvokeIdNamesOneOpenControlAtATime)
{
    struct Row {
        std::wstring onlineId;
        std::wstring offlineId;
        bool offlineClosedFirst;
        std::string betweenTheCloses;
    };
    // A frame may give both controls no invoke id, and the DTM's release takes an invoke id in any letter case.
    const Row rows[] = {
        {L"", L"", true, "hears 10, offers 01"},
        {L"", L"", false, "hears 00, offers 11"},
        {L"Shared", L"SHARED", true, "hears 10, offers 01"},
        {L"Shared", L"SHARED", false, "hears 00, offers 11"},
    };
    const rig::Device& valve = Start(Stage::CommunicationSet);
    // The log is long by now, and so it is read once before the rows and once after them.
    const auto refusals = [] { return LoggedRecords(" is refused: the control "); };
    const std::vector<std::string> before = refusals();
    for (const auto& [onlineId, offlineId, offlineClosedFirst, betweenTheCloses] : rows) {
        SCOPED_TRACE(text::ToUtf8(offlineId) + (offlineClosedFirst ? ", the offline control closed first" : ""));
        const auto online = com::Make<rig::Listener>(rig::kOnlineControlProgId);
        const auto offline = com::Make<rig::Listener>(rig::kOfflineControlProgId);
        const auto state = [&] { return HearsAndOffers(valve, {online.Get(), offline.Get()}); };

        EXPECT_TRUE(rig::Ask(online, &IDtmActiveXControl::Init, onlineId, rig::FunctionCall(rig::kOnlineFunction),
                             valve.Dtm().Get()));
        // The listener passes on the DTM's failure, which the second online window gets too.
        EXPECT_EQ(com::Guard([&] {
                      rig::Ask(offline, &IDtmActiveXControl::Init, offlineId, rig::FunctionCall(rig::kOfflineFunction),
                               valve.Dtm().Get());
                  }),
                  HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
        EXPECT_FALSE(offline->IsRegistered());
        EXPECT_EQ(state(), "hears 10, offers 01");

        const auto [first, second] = offlineClosedFirst ? std::pair(offline, online) : std::pair(online, offline);
        EXPECT_TRUE(rig::Ask(first, &IDtmActiveXControl::PrepareToRelease));
        EXPECT_EQ(state(), betweenTheCloses);
        EXPECT_TRUE(rig::Ask(second, &IDtmActiveXControl::PrepareToRelease));
        EXPECT_EQ(state(), "hears 00, offers 11");
    }

    const std::vector<std::string> after = refusals();
    for (const Row& row : rows) {
        const std::string why =
            Refusal(row.offlineId, rig::kOfflineControlProgId, row.onlineId, rig::kOnlineControlProgId);
        const auto count = [&](const std::vector<std::string>& records) {
            return std::ranges::count_if(
                records, [&](const std::string& record) { return record.find(why) != std::string::npos; });
        };
        EXPECT_EQ(count(after) - count(before), std::ranges::count(rows, row.offlineId, &Row::offlineId)) << why;
    }
}

TEST_F(OnlineControlTest, AnOfflineControlGivenTheInvokeIdOfTheDashboardTakesNothingOfIt)
{
    rig::Engineer& engineer = OpenOnline(kDashboard);
    const std::wstring& invokeId = engineer.Window().InvokeId();
    const std::string why = Refusal(invokeId, rig::kOfflineControlProgId, invokeId, rig::kOnlineControlProgId);
    const std::size_t logged = LoggedRecords(why).size();

    const auto offline = com::CreateInstance<IUnknown>(device->ControlFor(rig::kOfflineFunction));
    EXPECT_FALSE(rig::Ask(offline, &IDtmActiveXControl::Init, invokeId, rig::FunctionCall(rig::kOfflineFunction),
                          device->Dtm().Get()));
    EXPECT_EQ(LoggedRecords(why).size(), logged + 1);
    EXPECT_TRUE(rig::Ask(offline, &IDtmActiveXControl::PrepareToRelease));
    // Or the frame would close the dashboard, which it knows by that invoke id.
    EXPECT_THAT(frame->Calls().Texts("OnApplicationClosed"), IsEmpty());
    EXPECT_EQ(FunctionEnabled(*device, rig::kOnlineFunction) + FunctionEnabled(*device, rig::kOfflineFunction), L"01");

    actuator.SetNumber(rig::field::kPosition, 48);
    engineer.TickUntil([&] { return engineer.Text(kPositionBox) == "48.0 %"; });
    EXPECT_THAT(frame->Calls().Texts("OnErrorMessage"), IsEmpty());
}

} // namespace
