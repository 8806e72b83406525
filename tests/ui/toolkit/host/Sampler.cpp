/*
 * Fills one view with many kinds of control and puts them into different states, such as modified,
 * disabled or out of range. ShowSampler writes a small bitmap, inserts its path into the layout
 * text, lets the host build the view and then sends the values, which refer to the controls by
 * tag. The bitmap is deleted when ShowSampler returns, so whatever needs the file must have read
 * it by then.
 */
#include "tests/ui/toolkit/host/Sampler.h"

#include "platform/text/Strings.h"

#include <cstdlib>
#include <fstream>

namespace {

// The xml delimiter is needed because labels such as "Deadband (data set)" contain a parenthesis
// followed by a quote, which would end a plain raw string. {picture} is replaced before the layout
// is loaded.
constexpr wchar_t kControls[] = LR"xml(
<FdtCaptionControl label="Texts, in each state"/>
<FdtTextControl tag="open" label="Open limit" unit="%"/>
<FdtTextControl tag="position" label="Position (read periodically)" unit="%" enabled="0"/>
<FdtTextControl tag="deadband" label="Deadband (data set)" unit="%" showInstanceDatasetIcon="1"/>
<FdtTextControl tag="close" label="Close torque (modified)" unit="Nm"/>
<FdtTextControl tag="speed" label="Speed (out of range)" unit="rpm"/>
<FdtTextControl tag="heat" label="Temperature (not available)" unit="&#176;C"/>
<FdtTextControl tag="password" label="Password" isPassword="1"/>
<FdtPackedAsciiControl tag="tag" label="Valve tag (packed ASCII)" stringLength="8"/>
<FdtIPAddressControl tag="gateway" label="Gateway" value="192.168.0.17"/>
<FdtCaptionControl label="Choices"/>
<FdtComboBoxControl tag="failsafe" label="On loss of signal">
  <Choice tag="0" caption="Stay put"/><Choice tag="1" caption="Open"/><Choice tag="2" caption="Close"/>
</FdtComboBoxControl>
<FdtOptionControl tag="direction" label="Closing direction" horizontal="1">
  <Choice tag="0" caption="Clockwise"/><Choice tag="1" caption="Anticlockwise"/>
</FdtOptionControl>
<FdtOptionControl tag="seating" label="Seating (disabled)" horizontal="1" enabled="0">
  <Choice tag="0" caption="On limit"/><Choice tag="1" caption="On torque"/>
</FdtOptionControl>
<FdtBitEnumeratedControl tag="alarms" label="Alarms">
  <BitEnumerator value="1" label="Phase lost"/><BitEnumerator value="2" label="Over torque"/>
  <BitEnumerator value="4" label="Motor thermostat"/>
</FdtBitEnumeratedControl>
<FdtBitEnumeratedControl tag="inputs" label="Inputs (disabled)" enabled="0">
  <BitEnumerator value="1" label="Open interlock"/><BitEnumerator value="2" label="Close interlock"/>
</FdtBitEnumeratedControl>
<FdtCaptionControl label="Picture, text and buttons"/>
<FdtImageControl imagePath="{picture}"/>
<FdtStaticTextControl
  label="A static text wraps at its width and takes the height that it needs. The next step moves the valve."/>
<FdtButtonControl tag="next" label="Next" actionId="1" groupType="2"/>
<FdtButtonControl tag="back" label="Back" actionId="2" groupType="2" enabled="0"/>
)xml";

// Each tag must match one in kControls. Speed 250 lies above its maximum of 192 and so shows the
// out-of-range state; alarms 5 is 1 + 4, which sets the first and third bits. A parenthesis
// followed by a quote would end this literal.
constexpr wchar_t kValues[] = LR"(<ViewData>
<ControlData tag="open" value="100"/>
<ControlData tag="position" value="62.5" refreshing="1"/>
<ControlData tag="deadband" value="1.5"/>
<ControlData tag="close" value="85" modified="1"/>
<ControlData tag="speed" value="250"><Validator type="numericRange" min="12" max="192"/></ControlData>
<ControlData tag="heat" available="0" enabled="0"/>
<ControlData tag="password" value="example"/>
<ControlData tag="tag" value="MOV-1042"/>
<ControlData tag="failsafe" value="2"/>
<ControlData tag="direction" value="1" modified="1"/>
<ControlData tag="alarms" value="5"/>
<ControlData tag="inputs" value="2"/>
</ViewData>)";

/// Two triangles that meet in the middle, under a stem and a motor.
bool IsValve(int x, int y)
{
    const int across = std::abs(x - ValvePicture::kWidth / 2);
    // Doubling avoids a fraction: at the outer edge, 32 from the middle, y may differ from 38 by
    // 16, and in the middle by nothing, so the triangles touch in one point.
    const bool body = across <= 32 && std::abs(y - 38) * 2 <= across;
    const bool stem = across <= 1 && y >= 4 && y <= 38;
    const bool motor = across <= 10 && y >= 2 && y <= 16;
    return body || stem || motor;
}

} // namespace

// The process id keeps test programs that run side by side from sharing a file. Within one process
// the name is the same, so only one picture may live at a time.
ValvePicture::ValvePicture()
    : m_path(std::filesystem::temp_directory_path() / (L"valve" + std::to_wstring(GetCurrentProcessId()) + L".bmp"))
{
    std::vector<RGBTRIPLE> pixels;
    // A bitmap with a positive height stores its bottom row first, so y counts down.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF colour = IsValve(x, y) ? kInk : kGround;
            // RGBTRIPLE holds blue, green and red in this order.
            pixels.push_back({GetBValue(colour), GetGValue(colour), GetRValue(colour)});
        }
    }
    // Written low byte first, this gives the letters BM at the start of the file.
    constexpr WORD kSignature = 'M' << 8 | 'B';
    constexpr DWORD kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // Rows of a bitmap must fill whole groups of four bytes. 96 pixels of 3 bytes make 288, which
    // does, so no padding is written; a width that is not a multiple of 4 would need it.
    constexpr DWORD kBytes = kWidth * kHeight * sizeof(RGBTRIPLE);
    const BITMAPFILEHEADER file{kSignature, kHeaders + kBytes, 0, 0, kHeaders};
    const BITMAPINFOHEADER info{sizeof info, kWidth, kHeight, 1, 24, BI_RGB, kBytes, 0, 0, 0, 0};
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // constructor returns.
    std::ofstream(m_path, std::ios::binary)
        .write(reinterpret_cast<const char*>(&file), sizeof file)
        .write(reinterpret_cast<const char*>(&info), sizeof info)
        .write(reinterpret_cast<const char*>(pixels.data()), kBytes);
}

ValvePicture::~ValvePicture()
{
    DeleteFileW(m_path.c_str());
}

TestView& ShowSampler(TestHost& host)
{
    // Must be alive while the layout is loaded, since its destructor deletes the file.
    const ValvePicture picture;
    TestView& view =
        host.Show(text::ReplaceFirst(kControls, L"{picture}", picture.Path()), L"layoutManager='SingleColumnLayout'");
    // Comes after Show because the controls must exist before they can take values.
    view.UpdateControls(kValues);
    return view;
}
