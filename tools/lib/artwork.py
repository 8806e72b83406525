"""Draws the icons and bitmaps for tools/artwork, which installs what this needs."""
import pathlib
import struct
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2]

INK, GREY, PALE, WHITE, PAGE = "#202730", "#626c79", "#c6ccd4", "#ffffff", "#f5f5f5"
BLUE, GREEN, YELLOW, ORANGE, RED = "#2f6fc1", "#2e9e4f", "#f7d417", "#f08a1c", "#d92d20"


def line(path, colour, width=1.5):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def shape(path, colour, edge=None):
    return f'<path d="{path}" fill="{colour}" stroke="{edge or colour}" stroke-linejoin="round"/>'


def disc(colour, radius=7.5, x=8, y=8):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="{colour}"/>'


def box(x, y, width, height, colour, corner=1):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{corner}" fill="{colour}"/>'


def placed(drawing, x=0, y=0, scale=1):
    return f'<g transform="translate({x} {y}) scale({scale})">{drawing}</g>'


def text(words, x, y, size, colour, weight="normal", anchor="start"):
    return (f'<text x="{x}" y="{y}" font-family="Liberation Sans" font-size="{size}" font-weight="{weight}" '
            f'fill="{colour}" text-anchor="{anchor}">{words}</text>')


# Symbols, on a square of 16.

def question(colour):
    return line("M5.8 6.2a2.2 2.2 0 1 1 3.3 1.9Q8 8.7 8 9.6", colour) + disc(colour, 1, 8, 12)


def plugs(colour, gap):
    half = line("M0 8h2", colour, 2) + shape("M6.5 4.5v7H5a3.5 3.5 0 0 1 0-7z", colour)
    return placed(half, -gap) + f'<g transform="translate({16 + gap} 0) scale(-1 1)">{half}</g>'


def badge(colour, sign):
    return disc(WHITE, 4.8, 11.8, 11.8) + disc(colour, 4, 11.8, 11.8) + line(sign, WHITE, 1.2)


TICK = line("M4.5 8.3l2.5 2.5 4.5-5.2", WHITE, 1.8)
EXCLAMATION = line("M8 4v5", WHITE, 2) + disc(WHITE, 1.1, 8, 12)
TRIANGLE = "M8 1L15.3 14.5H.7z"
LOCK = line("M10.5 11V9.5a1.5 1.5 0 0 1 3 0V11", INK, 1.2) + box(8.5, 10.5, 7, 5.5, ORANGE)
DATA_SET = (shape("M2.5 3.5v9a5.5 2 0 0 0 11 0v-9a5.5 2 0 0 0-11 0z", GREY)
            + line("M2.5 4.5a5.5 2 0 0 0 11 0M2.5 8.5a5.5 2 0 0 0 11 0", WHITE, 1))
DEVICE = (box(4, 1, 8, 5, BLUE) + line("M8 6v5", GREY) + shape("M1.5 8.5l13 6v-6l-13 6z", GREY))
BOTH = placed(DATA_SET, -1, 0, 0.7) + placed(DEVICE, 5.5, 5, 0.68)

# The status signals of NAMUR NE 107.
FAILURE = disc(RED) + line("M5.2 5.2l5.6 5.6m0-5.6l-5.6 5.6", WHITE, 1.9)
FUNCTION_CHECK = (shape("M8 15L15.3 1.5H.7z", ORANGE) + line("M8 6.5V11", INK, 1.5)
                  + line("M6.5 3.6v1.3a1.5 1.5 0 0 0 3 0V3.6", INK, 1.3))
OUT_OF_SPECIFICATION = shape(TRIANGLE, YELLOW, "#c9a800") + placed(question(INK), 2, 3.6, 0.75)
MAINTENANCE = (shape("M8 .6L15.4 8 8 15.4.6 8z", BLUE) + shape("M6.2 7.8h3l.6 2.5H6.2z", WHITE)
               + line("M9 8.6l3-2.2M7.6 7.5V6m-1 0h2M6 8.2H4.3v1.3H6", WHITE, 0.9))
NORMAL = box(1, 1, 14, 14, GREEN, 2.5) + TICK
UNKNOWN = box(1, 1, 14, 14, PALE, 2.5) + line("M5 8h6", WHITE, 1.8)
HELP = disc(BLUE) + question(WHITE)


def traffic(up, down):
    return line("M5 13V3M2.5 5.5L5 3l2.5 2.5", up) + line("M11 3v10M8.5 10.5L11 13l2.5-2.5", down)


ICONS = {
    1: plugs(GREY, 1) + badge(RED, "M10.4 10.4l2.8 2.8m0-2.8l-2.8 2.8"),  # disturbed
    2: plugs(GREY, 1.2),  # disconnected
    3: plugs(GREY, 0) + badge(ORANGE, "M10 11.8h3.6"),  # disconnecting
    4: plugs(GREY, 0) + badge(GREEN, "M10 11.8h3.6m-1.8-1.8v3.6"),  # connecting
    5: plugs(GREEN, -0.6),  # connected
    6: DATA_SET,
    7: DATA_SET + LOCK,
    8: DEVICE,
    9: DEVICE + LOCK,
    11: MAINTENANCE,
    12: FAILURE,
    13: FUNCTION_CHECK,
    15: shape("M9.5 1L3.5 9h4l-1 6 6-8h-4z", ORANGE),  # direct mode
    16: traffic(BLUE, PALE),
    27: box(1, 1, 8, 4, BLUE) + line("M3.5 5.5V13H7M3.5 8.5H7", GREY, 1) + box(7, 6.5, 8, 3.5, GREY)
        + box(7, 11.5, 8, 3.5, GREY),  # navigation tree
    29: disc(GREY) + question(WHITE),  # not available
    30: disc(RED) + EXCLAMATION,  # invalid
    31: shape("M2 14l1-3.6L10 3.4 12.6 6l-7 7z", ORANGE) + shape("M11.4 2l.7-.7L14.7 3.9l-.7.7z", GREY),  # changed
    34: box(0, 0, 1, 1, "#00000001"),  # unchanged; an icon without any alpha would be drawn black
    35: OUT_OF_SPECIFICATION,
    36: NORMAL,
    38: plugs(BLUE, 0.4),  # stand by
    39: BOTH,
    40: BOTH + LOCK,
    41: line("M3 6h10M3 10h10M10.5 2.5l-5 11", ORANGE, 1.8),  # the data set differs
    42: UNKNOWN,
    44: traffic(PALE, BLUE),
    205: HELP,
}

SOUND = (shape("M1.5 6h2.5L8 2.5v11L4 10H1.5z", GREY)
         + line("M10.5 5.8a3 3 0 0 1 0 4.4M12.3 3.8a5.8 5.8 0 0 1 0 8.4", GREY, 1.4))

# name: drawing, size
BITMAPS = {
    "Back": (line("M13.5 8H3M7 3.5L2.5 8 7 12.5", GREEN, 2.2), 16),
    "Failure": (FAILURE, 22),
    "FunctionCheck": (FUNCTION_CHECK, 22),
    "OutOfSpecification": (OUT_OF_SPECIFICATION, 22),
    "Maintenance": (MAINTENANCE, 22),
    "Blank": (disc("#e4e7ec", 2), 22),
    "SmallFailure": (FAILURE, 16),
    "SmallFunctionCheck": (FUNCTION_CHECK, 16),
    "SmallOutOfSpecification": (OUT_OF_SPECIFICATION, 16),
    "SmallMaintenance": (MAINTENANCE, 16),
    "SmallNormal": (NORMAL, 16),
    "SmallUnknown": (UNKNOWN, 16),
}

# The actuator on its valve, on a square of 200. It is drawn in greys: beside the views' indicators, a coloured lamp
# or display in a picture would look like a state.
STEEL, BODY, DARK_BODY, GLASS = "#8b95a1", "#7b8594", "#566070", "#dfe3e8"
ACTUATOR = "".join([
    box(8, 160, 184, 24, PALE, 0), box(52, 148, 8, 48, STEEL, 2), box(140, 148, 8, 48, STEEL, 2),
    shape("M60 156L100 172 60 188zM140 156L100 172 140 188z", GREY), disc(GREY, 15, 100, 172),
    box(93, 118, 14, 44, STEEL, 0), box(78, 138, 44, 7, GREY, 2), box(70, 112, 60, 10, GREY, 2),
    box(92, 8, 16, 34, STEEL, 4), box(88, 6, 24, 7, GREY, 3),
    box(10, 56, 54, 44, DARK_BODY, 9), *(line(f"M{x} 60v36", BODY, 2.5) for x in range(20, 56, 7)),
    box(140, 72, 36, 11, STEEL, 0), box(172, 36, 11, 84, INK, 5.5), box(180, 42, 14, 7, INK, 3),
    box(56, 36, 90, 78, BODY, 12), disc(DARK_BODY, 29, 101, 74), disc(WHITE, 25, 101, 74),
    box(84, 60, 34, 16, DARK_BODY, 2), box(87, 64, 28, 8, GLASS, 1),
    disc(GREY, 5, 91, 86), disc(GREY, 5, 111, 86),
])
MARK = box(0, 0, 16, 16, BLUE, 3) + shape("M4.5 4h3a4 4 0 0 1 0 8h-3z", WHITE) + disc(BLUE, 1.8, 7.4, 8)

# name: drawing, width, height, background
PICTURES = {
    "Device": (placed(ACTUATOR, 0, 0, 1), 200, 200, WHITE),
    "DeviceLogo": (placed(ACTUATOR, 110, 0, 1.7) + text("Kestrovane RV/JW", 280, 392, 34, INK, "bold", "middle")
                   + text("PROFIBUS valve actuator", 280, 424, 18, GREY, anchor="middle"), 560, 440, PAGE),
    "CompanyLogo": (placed(MARK, 0, 9, 2) + text("Dravelton", 40, 34, 25, INK, "bold"), 164, 50, WHITE),
    "CardinetixLogo": (line("M12 18h4l2-6 4 11 2-5h4", BLUE) + text("Cardinetix", 34, 23, 14, GREY, "bold"),
                       110, 26, PAGE),
}


def render(drawing, width, height, view=None):
    """A PNG. `view` is the side of the square that the drawing was made on."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {view or width} {view or height}">{drawing}</svg>')
    return subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True, check=True).stdout


def rows(png, layout):
    """The pixels from the bottom row up, as Windows keeps them."""
    return subprocess.run(["convert", "png:-", "-flip", "-depth", "8", layout + ":-"], input=png,
                          capture_output=True, check=True).stdout


def header(width, height, bits):
    return struct.pack("<IiiHH24x", 40, width, height, 1, bits)


def save_bitmap(path, drawing, width, height, view=None, background=None):
    """With alpha, unless there is a background."""
    png = render((box(0, 0, width, height, background, 0) if background else "") + drawing, width, height, view)
    pixels, bits = (rows(png, "bgr"), 24) if background else (rows(png, "bgra"), 32)
    stride = width * bits // 8
    pixels = b"".join(pixels[at:at + stride] + bytes(-stride % 4) for at in range(0, len(pixels), stride))
    (ROOT / path).write_bytes(struct.pack("<2sI4xI", b"BM", 54 + len(pixels), 54) + header(width, height, bits) + pixels)


def save_icon(path, drawing, sizes, view=16):
    directory, images = struct.pack("<3H", 0, 1, len(sizes)), b""
    for size in sizes:
        mask = bytes((size + 31) // 32 * 4 * size)
        image = header(size, 2 * size, 32) + rows(render(drawing, size, size, view), "bgra") + mask
        directory += struct.pack("<2B2x2H2I", size, size, 1, 32, len(image), 6 + 16 * len(sizes) + len(images))
        images += image
    (ROOT / path).write_bytes(directory + images)


for number, icon in ICONS.items():
    save_icon(f"standins/resources/icons/{number}.ico", icon, [16, 32] if icon == HELP else [16])
(ROOT / "standins/resources/Icons.rc").write_text(
    "// Written by tools/artwork.\n\n" + "".join(f'{n} ICON "standins/resources/icons/{n}.ico"\n' for n in ICONS))

for name, (bitmap, side) in BITMAPS.items():
    save_bitmap(f"ui/shell/pictures/{name}.bmp", bitmap, side, side, 16)
save_bitmap("gui-online/pictures/Sound.bmp", SOUND, 16, 16, 16)
save_bitmap("ui/shell/pictures/Toolbox.bmp", DEVICE, 16, 15, background="#c0c0c0")

for name, (picture, wide, high, ground) in PICTURES.items():
    save_bitmap(f"data/Image/{name}.bmp", picture, wide, high, background=ground)
save_icon("data/Device.ico", ACTUATOR, [16, 32, 48], 200)
