// Damaged recordings. A file dialog takes its time, so most go straight to the decoders and the plot.
#include "platform/text/Encoding.h"
#include "rig/user/FileDialogUser.h"
#include "tests/support/Mutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/support/ViewTest.h"
#include "ui/views/common/files/NumberFile.h"
#include "ui/widgets/plot/Plot.h"

#include <cmath>

namespace {

using Names = std::vector<std::string>;

// Each trace is a header with the number of its points and its name, then two points. The settings
// form one more such channel: 3 settings give "channel 3 TestSettings" and the lines "0 1", "1 1"
// and "2 1". With 0 settings that header stays, with no lines below it.
std::string SoundPlot(const Names& traces, int settings)
{
    std::string file = "Kestrovane plot 1\r\n";
    for (const std::string& trace : traces) {
        file += "channel 2 " + trace + "\r\n0 37.5\r\n2 38\r\n";
    }
    file += "channel " + std::to_string(settings) + " TestSettings\r\n";
    for (int setting = 0; setting < settings; ++setting) {
        file += std::to_string(setting) + " 1\r\n";
    }
    return file + "end\r\n";
}

// Every third line from the first is a 2 and the rest are 1, so 18 lines hold six 2s and twelve
// 1s.
std::string SoundHistogram(int lines)
{
    std::string file;
    for (int line = 0; line < lines; ++line) {
        file += line % 3 == 0 ? "2\r\n" : "1\r\n";
    }
    return file;
}

void PaintNow(HWND window)
{
    // Without RDW_INVALIDATE this paints just what is already invalid, but before it returns, so a
    // fault in the painting shows up with the file that caused it.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

TEST(HostileRecordings, APlotTakesAWholeFileOrKeepsWhatItShows)
{
    SetTimeLimit(std::chrono::minutes(10));
    win::Dialog page{Theme::DialogLook()};
    page.Create(nullptr, {0, 0, 560, 300}, WS_POPUP | WS_VISIBLE);
    CXYPlot plot;
    plot.Create(page, page.ClientBox());
    const std::string sound = SoundPlot({"Position", "Torque"}, 3);
    // A sound recording comes first, so that even the first refused file has a text to leave
    // alone.
    plot.Restore(PlotFile::Parse(sound));

    Mutator mutator(1);
    int taken = 0;
    for (int input = 0; input < 2500; ++input) {
        const std::string file = mutator.Text(sound);
        const std::wstring before = plot.Text();
        // Decoding and restoring share one guard: a file refused in either step must leave the
        // plot as it was.
        if (SUCCEEDED(com::Guard([&] { plot.Restore(PlotFile::Parse(file)); }))) {
            ++taken;
            plot.ResetDisplay();
            PaintNow(page);
        } else {
            ASSERT_EQ(plot.Text(), before) << file;
        }
    }
    // Both outcomes have to be common among the 2500 files. Were nearly all taken or nearly all
    // refused, one branch above would hardly be tested.
    EXPECT_GT(taken, 100);
    EXPECT_LT(taken, 2400);
}

TEST(HostileRecordings, AHistogramIsAlwaysAsManyFiniteNumbersAsAskedFor)
{
    constexpr int kLines = 18;
    Mutator mutator(1);
    for (int input = 0; input < 1500; ++input) {
        const std::string file = mutator.Text(SoundHistogram(kLines));
        const std::vector<float> numbers = NumberFile::Parse(file, kLines);
        // Nothing guards the call, so damage must not make Parse throw. Lines that are lost or
        // unreadable still have to yield finite numbers, 18 in all.
        ASSERT_EQ(std::ranges::count_if(numbers, [](float number) { return std::isfinite(number); }), kLines) << file;
    }
}

// ---- Through the views ----------------------------------------------------------------------------------------------

struct Recording {
    const char* extension;
    // Also starts the mutator, so each view gets damage of its own.
    int viewId;
    int typeCode;
    int loadButton;
    std::string sound;
    /// How many numbers at the end of the file are settings.
    int settings;
};

const Names kLogged = {
    "SetPoint", "Position", "Deviation", "SupplyVoltage", "TorqueOutput", "MotorTemperature", "CompartmentTemperature"};
const Names kTrend = {"OpenRecentMin",  "OpenRecentMax",  "OpenRecentAvg",  "OpenRecentLTA",
                      "OpenRefMin",     "OpenRefMax",     "OpenRefAvg",     "OpenRefLTA",
                      "CloseRecentMin", "CloseRecentMax", "CloseRecentAvg", "CloseRecentLTA",
                      "CloseRefMin",    "CloseRefMax",    "CloseRefAvg",    "CloseRefLTA"};

Names With(Names names, const Names& more)
{
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Built at start-up from kLogged and kTrend, which therefore have to stay above it in this file.
const Recording kRecordings[] = {
    {"thg", 32, 9, 693, SoundHistogram(18), 2},
    {"pst", 33, 9, 571, SoundPlot({"Position", "Torque"}, 9), 9},
    {"lgr", 35, 9, 467, SoundPlot(kLogged, 6), 6},
    {"algr", 67, 146, 431, SoundPlot(With(kLogged, {"RmsX", "RmsY", "RmsZ"}), 6), 6},
    {"trd", 63, 146, 479, SoundPlot(kTrend, 0), 0},
    {"etvh", 64, 146, 483, SoundHistogram(28), 12},
    {"vsph", 65, 146, 512, SoundHistogram(25), 15},
};

/// The file with `value` for the last number of each of its last `count` lines of numbers.
std::string WithSettings(std::string file, int count, std::string_view value)
{
    // Works from the end, so that a replacement does not shift the lines still to come. For "0 1",
    // "1 1", "end" with a count of 1 and "-1", it skips "end" and turns the second line into "1
    // -1". `count` must not exceed the lines of numbers.
    for (std::size_t end = file.size(); count > 0; --count) {
        end = file.find_last_of("0123456789", end) + 1;
        const std::size_t start = file.find_last_of(" \n", end - 1) + 1;
        file.replace(start, end - start, value);
        // Goes on from the line break before this line, so the digits just written are not found
        // again.
        end = file.rfind('\n', start);
    }
    return file;
}

class HostileRecordingInAView : public ViewTest, public testing::WithParamInterface<Recording> {};

TEST_P(HostileRecordingInAView, IsShownOrRefused)
{
    SetTimeLimit(std::chrono::minutes(10));
    const Recording& kind = GetParam();
    actuator.SetTypeCode(kind.typeCode);
    actuator.SetNumber(rig::field::kHardwareOptions, 0x0F);
    rig::Engineer& user = OpenOnline(kind.viewId);
    const ScratchFolder folder;

    const auto load = [&](const std::string& file) {
        user.TickUntil([&] { return user.IsEnabled(kind.loadButton); });
        frame->Calls().Clear();
        // Has to exist before the click, which opens the dialog that it answers.
        const rig::FileDialogUser dialog(folder.Write(L"damaged." + text::FromUtf8(kind.extension), file));
        user.Click(kind.loadButton);
        EXPECT_TRUE(dialog.WasAsked());
        PaintNow(user.View());
        return frame->Dialogs().empty();
    };

    Mutator mutator(kind.viewId);
    for (const char* value : {"-1", "7", "3e9", "-1e38", "nan"}) {
        // The result is ignored, as a damaged file may be shown or refused. A recording without
        // settings gets five mutated files instead.
        load(kind.settings > 0 ? WithSettings(kind.sound, kind.settings, value) : mutator.Text(kind.sound));
    }
    load(mutator.Text(kind.sound));
    // After six damaged files the view must still take the sound one without any message.
    EXPECT_TRUE(load(kind.sound));
    EXPECT_THAT(actuator.Writes().Texts(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, HostileRecordingInAView, testing::ValuesIn(kRecordings),
                         [](const auto& test) { return test.param.extension; });

} // namespace
