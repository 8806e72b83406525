#include "tests/support/GraphicsObjects.h"

#include "platform/com/Handles.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include <winternl.h>

namespace {

/// An entry of the system's table of graphics objects, in 32 bit as in 64: the handle of the object at index `i` is
/// `i` in its lower word and `unique` in its upper one.
struct Entry {
    std::uint64_t object;
    /// The process that made it, in the lower half, where the table is shared between processes; none where each
    /// process has a table of its own.
    std::uint32_t owner;
    /// The type in its lower seven bits, whether it is a stock object in the eighth, and a generation above them.
    std::uint16_t unique;
    /// The lower five bits of the type; none where the entry is free.
    std::uint8_t baseType;
    std::uint8_t flags;
    std::uint64_t user;
};
static_assert(sizeof(Entry) == 24);

constexpr std::size_t kEntries = 0x10000;
constexpr std::uint16_t kTypeBits = 0x7F;
constexpr std::uint16_t kStock = 0x80;
constexpr std::uint8_t kBaseTypeBits = 0x1F;

/// Where the process's block tells the table to be.
constexpr std::size_t kTableInProcessBlock = sizeof(void*) == 8 ? 0xF8 : 0x94;

/// Copies memory of this process that may not be there, which fails in place of faulting.
bool Read(const void* from, void* to, std::size_t size)
{
    SIZE_T read = 0;
    return ReadProcessMemory(GetCurrentProcess(), from, to, size, &read) && read == size;
}

/// Whether all of the memory from `start` on for `size` bytes is committed and may be read.
bool IsReadable(const std::byte* start, std::size_t size)
{
    constexpr DWORD kReadable =
        PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE;
    for (const std::byte* at = start; at < start + size;) {
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(at, &region, sizeof region) || region.State != MEM_COMMIT || !(region.Protect & kReadable) ||
            (region.Protect & PAGE_GUARD)) {
            return false;
        }
        at = static_cast<const std::byte*>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

std::optional<Entry> EntryOf(const std::byte* table, HGDIOBJ handle)
{
    Entry entry;
    const std::size_t index = LOWORD(reinterpret_cast<std::uintptr_t>(handle));
    if (!Read(table + index * sizeof entry, &entry, sizeof entry)) {
        return std::nullopt;
    }
    return entry;
}

/// The system's table of graphics objects, where the process's block tells it to be, the whole of it can be read,
/// and a brush that is made and deleted shows in it as it should: none where any of that fails.
const std::byte* FindTable()
{
    PROCESS_BASIC_INFORMATION process{};
    const std::byte* table = nullptr;
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process, nullptr) !=
            0 ||
        !Read(reinterpret_cast<const std::byte*>(process.PebBaseAddress) + kTableInProcessBlock, &table,
              sizeof table) ||
        !table || !IsReadable(table, kEntries * sizeof(Entry))) {
        return nullptr;
    }
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const auto handle = reinterpret_cast<std::uintptr_t>(brush);
    const std::optional<Entry> made = EntryOf(table, brush);
    DeleteObject(brush);
    const std::optional<Entry> deleted = EntryOf(table, brush);
    const auto brushType = static_cast<std::uint16_t>(GraphicsObjects::Type::Brush);
    const bool shows = made && deleted && made->unique == HIWORD(handle) && (made->unique & kTypeBits) == brushType &&
                       made->baseType == (brushType & kBaseTypeBits) && deleted->baseType == 0;
    return shows ? table : nullptr;
}

/// The window manager's procedure that tells an icon's or a cursor's frames, which answers for nothing else.
using FrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

FrameInfo FindFrameInfo()
{
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    return user ? reinterpret_cast<FrameInfo>(reinterpret_cast<void*>(GetProcAddress(user, "GetCursorFrameInfo")))
                : nullptr;
}

/// The window manager's handles are numbered from here in steps of two. One whose upper word is zero names the object
/// at its place whatever its generation, so that each place is asked once.
constexpr std::uintptr_t kFirstUserHandle = 0x20;
constexpr std::uintptr_t kLastUserHandle = 0xFFEF;

void CountIcons(GraphicsObjects& objects)
{
    static const FrameInfo frameInfo = FindFrameInfo();
    if (!frameInfo) {
        objects.seen = false;
        return;
    }
    for (std::uintptr_t value = kFirstUserHandle; value <= kLastUserHandle; value += 2) {
        const auto handle = reinterpret_cast<HCURSOR>(value);
        DWORD rate = 0;
        DWORD frames = 0;
        if (frameInfo(handle, 0, 0, &rate, &frames)) {
            ++objects.counts[static_cast<std::size_t>(GraphicsObjects::Type::Icon)];
            objects.objects.push_back({handle, GraphicsObjects::Type::Icon});
        }
    }
}

struct TypeName {
    GraphicsObjects::Type type;
    const char* name;
};

constexpr TypeName kTypeNames[] = {
    {GraphicsObjects::Type::DeviceContext, "device context"},
    {GraphicsObjects::Type::Region, "region"},
    {GraphicsObjects::Type::Surface, "surface"},
    {GraphicsObjects::Type::Palette, "palette"},
    {GraphicsObjects::Type::Bitmap, "bitmap"},
    {GraphicsObjects::Type::Font, "font"},
    {GraphicsObjects::Type::Brush, "brush"},
    {GraphicsObjects::Type::MetafileDeviceContext, "metafile's device context"},
    {GraphicsObjects::Type::Metafile, "metafile"},
    {GraphicsObjects::Type::Pen, "pen"},
    {GraphicsObjects::Type::MemoryDeviceContext, "memory device context"},
    {GraphicsObjects::Type::EnhancedMetafile, "enhanced metafile"},
    {GraphicsObjects::Type::ExtendedPen, "extended pen"},
    {GraphicsObjects::Type::EnhancedMetafileDeviceContext, "enhanced metafile's device context"},
    {GraphicsObjects::Type::Icon, "icon or cursor"},
};

std::string NameOf(std::size_t type)
{
    const auto* row = std::ranges::find(kTypeNames, static_cast<GraphicsObjects::Type>(type), &TypeName::type);
    return row != std::end(kTypeNames) ? row->name : "object of type " + std::to_string(type);
}

std::string Formatted(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

/// What the system tells of an object: a font's face and height, the size of a bitmap or an icon, a brush's or a
/// pen's colour, a region's box.
std::string Detail(const GraphicsObjects::Object& object)
{
    using Type = GraphicsObjects::Type;
    const auto colour = [](COLORREF value) {
        return Formatted("#%02x%02x%02x", GetRValue(value), GetGValue(value), GetBValue(value));
    };
    switch (object.type) {
    case Type::Font:
        if (LOGFONTW font{}; GetObjectW(object.handle, sizeof font, &font)) {
            return "\"" + text::ToUtf8(font.lfFaceName) + "\" " + std::to_string(font.lfHeight);
        }
        break;
    case Type::Bitmap:
        if (BITMAP bitmap{}; GetObjectW(object.handle, sizeof bitmap, &bitmap)) {
            return Formatted("%ld x %ld, %u bits", bitmap.bmWidth, bitmap.bmHeight, unsigned{bitmap.bmBitsPixel});
        }
        break;
    case Type::Brush:
        if (LOGBRUSH brush{}; GetObjectW(object.handle, sizeof brush, &brush)) {
            return "style " + std::to_string(brush.lbStyle) + " " + colour(brush.lbColor);
        }
        break;
    case Type::Pen:
        if (LOGPEN pen{}; GetObjectW(object.handle, sizeof pen, &pen)) {
            return "width " + std::to_string(pen.lopnWidth.x) + " " + colour(pen.lopnColor);
        }
        break;
    case Type::Region:
        if (RECT box{}; GetRgnBox(static_cast<HRGN>(object.handle), &box)) {
            return Formatted("(%ld, %ld, %ld, %ld)", box.left, box.top, box.right, box.bottom);
        }
        break;
    case Type::Icon:
        // Whom it was loaded from, if anyone; the bitmaps that the answer brings are the caller's.
        if (ICONINFOEXW icon{.cbSize = sizeof icon}; GetIconInfoExW(static_cast<HICON>(object.handle), &icon)) {
            const win::UniqueBitmap colour(icon.hbmColor);
            const win::UniqueBitmap mask(icon.hbmMask);
            BITMAP bitmap{};
            GetObjectW(mask.get(), sizeof bitmap, &bitmap);
            const long height = colour ? bitmap.bmHeight : bitmap.bmHeight / 2;
            const std::string resource = icon.szResName[0] ? text::ToUtf8(icon.szResName) : std::to_string(icon.wResID);
            return Formatted("%ld x %ld", bitmap.bmWidth, height) +
                   (icon.szModName[0] ? " from \"" + text::ToUtf8(icon.szModName) + "\" " + resource : "");
        }
        break;
    default:
        break;
    }
    return {};
}

/// Whether a device context is one that the system keeps for the next window that asks for one, and no one holds: it
/// keeps a few of them, as many as were ever held at once, and answers no call on them until they are handed out.
/// One that is held and never given back is counted, whoever holds it.
bool IsFreeInTheSystemsCache(HANDLE handle, GraphicsObjects::Type type)
{
    RECT box;
    return type == GraphicsObjects::Type::DeviceContext && GetClipBox(static_cast<HDC>(handle), &box) == ERROR;
}

} // namespace

GraphicsObjects CountGraphicsObjects(std::pmr::memory_resource& memory)
{
    static const std::byte* const table = FindTable();
    GraphicsObjects objects(memory);
    objects.seen = table != nullptr;
    const std::uint32_t process = GetCurrentProcessId() & 0xFFFF;
    for (std::size_t index = 0; table && index < kEntries; ++index) {
        Entry entry;
        std::memcpy(&entry, table + index * sizeof entry, sizeof entry);
        const std::uint32_t owner = entry.owner & 0xFFFF;
        if (entry.baseType == 0 || (entry.unique & kStock) || (owner != 0 && owner != process)) {
            continue;
        }
        const std::size_t type = entry.unique & kTypeBits;
        const auto handle = reinterpret_cast<HANDLE>(index | std::uintptr_t{entry.unique} << 16);
        if (IsFreeInTheSystemsCache(handle, static_cast<GraphicsObjects::Type>(type))) {
            continue;
        }
        ++objects.counts[type];
        objects.objects.push_back({handle, static_cast<GraphicsObjects::Type>(type)});
    }
    CountIcons(objects);
    return objects;
}

std::string MoreGraphicsObjects(const GraphicsObjects& before, const GraphicsObjects& now)
{
    if (!before.seen || !now.seen) {
        return "The graphics objects of the process could not be counted.\n";
    }
    std::string text;
    for (std::size_t type = 0; type < GraphicsObjects::kTypes; ++type) {
        if (now.counts[type] > before.counts[type]) {
            text += (text.empty() ? "More graphics objects: " : ", ") + NameOf(type) + " " +
                    std::to_string(before.counts[type]) + " -> " + std::to_string(now.counts[type]);
        }
    }
    if (text.empty()) {
        return text;
    }
    // Those of the other types may have been made anew in place of others that went.
    text += "\nNew graphics objects of those types:\n";
    for (const GraphicsObjects::Object& object : now.objects) {
        const bool isNew = std::ranges::none_of(before.objects, [&](const GraphicsObjects::Object& earlier) {
            return earlier.handle == object.handle && earlier.type == object.type;
        });
        if (isNew && now.Of(object.type) > before.Of(object.type)) {
            text += Formatted("%p ", object.handle) + NameOf(static_cast<std::size_t>(object.type)) + " " +
                    Detail(object) + "\n";
        }
    }
    return text;
}
