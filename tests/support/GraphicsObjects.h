#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

/// The graphics objects that live in this process: those of the system's table of them (device contexts, regions,
/// bitmaps, palettes, fonts, brushes, pens, metafiles), by the type that the table gives each, and the icons and
/// cursors, which the window manager keeps. The system's handle count tells none of them on every host, and the heaps
/// of the process do not hold them, so an object that is never deleted shows only here. Left out are the stock
/// objects, which live as long as the process, and the device contexts that the system keeps for windows to come.
struct GraphicsObjects {
    /// The types of the table that are told apart in what is printed, and the icons and cursors beside them.
    enum class Type : std::uint8_t {
        DeviceContext = 0x01,
        Region = 0x04,
        Surface = 0x05,
        Palette = 0x08,
        Bitmap = 0x09,
        Font = 0x0A,
        Brush = 0x10,
        MetafileDeviceContext = 0x21,
        Metafile = 0x26,
        Pen = 0x30,
        MemoryDeviceContext = 0x41,
        EnhancedMetafile = 0x46,
        ExtendedPen = 0x50,
        EnhancedMetafileDeviceContext = 0x66,
        /// Past every type of the table, which has seven bits for it.
        Icon = 0x80,
    };
    static constexpr std::size_t kTypes = static_cast<std::size_t>(Type::Icon) + 1;

    struct Object {
        HANDLE handle;
        Type type;
    };

    explicit GraphicsObjects(std::pmr::memory_resource& memory) : objects(&memory) {}

    /// Whether the system's table was found and read: where it was not, no object of the table is counted.
    bool seen = false;
    /// How many objects there are of each type, by its number.
    std::array<std::size_t, kTypes> counts{};
    /// Every object counted, in `memory`.
    std::pmr::vector<Object> objects;

    std::size_t Of(Type type) const { return counts[static_cast<std::size_t>(type)]; }
};

/// Counts the graphics objects of the process as they are now, keeping the list of them in `memory`, which the count
/// allocates nothing else from.
GraphicsObjects CountGraphicsObjects(std::pmr::memory_resource& memory);

/// What `now` has more of than `before`: for each type of which there are more, the counts, and then each object that
/// was not in `before`, with what the system tells of it, such as a font's face and height. Empty where there are
/// no more of any type.
std::string MoreGraphicsObjects(const GraphicsObjects& before, const GraphicsObjects& now);
