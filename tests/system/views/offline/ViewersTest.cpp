/*
 * Compares the offline viewers for histogram, stroke test and log with the online views whose
 * files they load. A test runs the online view until it has data, saves a file, opens the viewer
 * beside it on the same device and expects equal texts and, where the viewer saves again, equal
 * file contents. WithFile presses the buttons and answers the file dialog, and RunUntil moves the
 * simulated actuator on while the online view polls. Other tests write files by hand to reach
 * outcomes, scales and errors that a real run does not readily give.
 */
#include "tests/system/views/offline/OfflineTest.h"

#include "rig/screenshot/Screenshot.h"
#include "rig/user/FileDialogUser.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testing::HasSubstr;

namespace Histogram {
enum Control { kBars = 942, kTime = 327, kUnitLabel = 297, kUnit = 827, kStatus = 325 };
enum Button { kUpload = 691, kSave = 692, kLoad = 693, kClear = 694 };
} // namespace Histogram

namespace Stroke {
enum Control { kPlot = 736, kPresentPosition = 886, kTarget = 884, kStatus = 885, kResult = 581, kTorqueBox = 270 };
enum Button { kStart = 579, kSave = 582, kLoad = 571, kClear = 583 };
/// Behind the target, the start position, the position, the maximum torque and the torque.
constexpr int kUnits[] = {288, 289, 292, 290, 291};

/// A file of a test without curves.
std::string File(int status, int result, int scale)
{
    // The place in this array is the number written in front of the value, so the target of 70
    // becomes the line "3 70". Tests replace that line by its text and depend on this position.
    const int settings[] = {40, 60, 35, 70, status, result, 50, 2, scale};
    std::string text = "Kestrovane plot 1\r\nchannel 0 Position\r\nchannel 0 Torque\r\nchannel 9 TestSettings\r\n";
    for (int x = 0; x < std::ssize(settings); ++x) {
        text += std::to_string(x) + ' ' + std::to_string(settings[x]) + "\r\n";
    }
    return text + "end\r\n";
}
} // namespace Stroke

namespace Logger {
enum Control { kPlot = 253, kInterval = 527, kDuration = 8000, kUnit = 528 };
enum Button { kStart = 466, kStop = 465, kSave = 592, kLoad = 467, kClear = 593 };
} // namespace Logger

class OfflineViewers : public OfflineTest {
protected:
    /// Presses a button, hidden or not, that asks for a file.
    void WithFile(rig::Engineer& engineer, int button, std::wstring_view name) const
    {
        // Must exist before the command is sent, because the send does not return while the dialog
        // is open.
        const rig::FileDialogUser dialog(folder.Path(name));
        // A hidden button cannot be clicked, so its parent gets the command directly. The upper
        // half of the parameter is zero, which is the code for a click.
        engineer.View().Send(WM_COMMAND, button, engineer.Item(button).Hwnd());
        engineer.Settle();
        EXPECT_TRUE(dialog.WasAsked());
    }

    /// Lets the actuator live while the view polls.
    void RunUntil(rig::Engineer& online, const std::function<bool()>& done)
    {
        // The actuator's time moves by half a second with each check of the condition. Without
        // that the view would poll an actuator that stands still.
        online.TickUntil([&] {
            actuator.Advance(std::chrono::milliseconds(500));
            return done();
        });
    }

    void OpenBeside(int viewId)
    {
        // Leaves the online function open, so that both views can be read and compared at the same
        // time.
        user = &OpenFunction(*device, rig::kOfflineFunction);
        user->Open(viewId);
    }

    const ScratchFolder folder;
};

bool HasBorder(win::WindowHandle item)
{
    return GetWindowLongPtrW(item, GWL_EXSTYLE) & WS_EX_CLIENTEDGE;
}

/// A status line of a viewer reads as a label: it has no frame, and the colour of what lies behind it.
void ExpectToReadAsALabel(const rig::Engineer& engineer, int id)
{
    const win::WindowHandle item = engineer.Item(id);
    EXPECT_FALSE(HasBorder(item));
    const win::Box bounds = item.Bounds();
    const rig::Screenshot view(engineer.View());
    // Compares a pixel just inside the top left corner with one two pixels left of the item. A
    // background or frame of its own would make them differ.
    EXPECT_EQ(view.At({bounds.x + 1, bounds.y + 1}), view.At({bounds.x - 2, bounds.y + 1}));
}

/// The lines of a plot's text that tell of its channels.
std::string Curves(const std::string& plot)
{
    const size_t first = plot.find(" points");
    // Goes back from the first " points" to the line break before it and takes everything from
    // there, so the result starts with a line break. The axis lines ahead of the curves are left
    // out.
    return first == plot.npos ? "" : plot.substr(plot.rfind('\n', first));
}

TEST_F(OfflineViewers, ShowTheHistogramThatWasSavedOnline)
{
    using namespace Histogram;
    rig::Engineer& online = OpenOnline(32);
    const std::string empty = online.Text(kBars);
    online.Click(kUpload);
    RunUntil(online, [&] { return online.IsEnabled(kSave); });
    // Picks another unit before saving, so that the viewer has to take the unit from the file to
    // match the online view.
    online.Pick(kUnit, 2);
    WithFile(online, kSave, L"travel.thg");
    ASSERT_NE(online.Text(kBars), empty);

    OpenBeside(301);
    EXPECT_TRUE(HasBorder(online.Item(kStatus)));
    ExpectToReadAsALabel(*user, kStatus);
    EXPECT_FALSE(user->IsShown(kSave));
    EXPECT_FALSE(user->IsEnabled(kUnit));
    const auto expectShownAsOnline = [&](std::wstring_view saved) {
        for (const int id : {kBars, kTime, kUnit, kUnitLabel}) {
            EXPECT_EQ(user->Text(id), online.Text(id)) << id;
        }
        // The viewer's save button is hidden, but its command still works. It serves to prove that
        // loading lost nothing: the file written again equals the first.
        WithFile(*user, kSave, saved);
        EXPECT_EQ(folder.Read(saved), folder.Read(L"travel.thg"));
    };
    WithFile(*user, kLoad, L"travel.thg");
    expectShownAsOnline(L"again.thg");

    // Leaves the view and comes back, after which the loaded histogram must still be there
    // although the status line is empty.
    user->Open(300);
    user->Open(301);
    EXPECT_EQ(user->Text(kStatus), "");
    expectShownAsOnline(L"shown-again.thg");
    user->Click(kClear);
    EXPECT_EQ(user->Text(kBars), empty);
}

TEST_F(OfflineViewers, ShowTheStrokeTestThatWasSavedOnline)
{
    using namespace Stroke;
    rig::Engineer& online = OpenOnline(33);
    // Waits until the view has read the target from the actuator before the test is started.
    RunUntil(online, [&] { return !online.Text(kTarget).empty(); });
    // Has to precede the click on start, which raises the question that this answers.
    frame->PressInNextDialog(L"buttonYes");
    online.Click(kStart);
    RunUntil(online, [&] { return online.IsEnabled(kSave); });
    WithFile(online, kSave, L"test.pst");

    OpenBeside(302);
    EXPECT_TRUE(HasBorder(online.Item(kStatus)));
    ExpectToReadAsALabel(*user, kStatus);
    // The deadband has its unit here, and the missing present position has none.
    EXPECT_EQ(std::ranges::count(user->Texts(), "%"), 6);
    EXPECT_FALSE(user->IsEnabled(kTarget));
    // The viewer has no present position, and its target takes that row of the grid.
    EXPECT_EQ(user->Item(kTarget).Bounds().y, online.Item(kPresentPosition).Bounds().y);
    WithFile(*user, kLoad, L"test.pst");
    EXPECT_EQ(user->Text(kResult), "Passed");
    EXPECT_EQ(user->Text(kPlot), online.Text(kPlot));
    // The list needs one type for its elements, hence the conversion of the two enumerators to
    // int.
    for (const int id : {880, 881, 882, 883, 593, int{kTarget}, int{kStatus}}) {
        EXPECT_EQ(user->Text(id), online.Text(id)) << id;
    }
    WithFile(*user, kSave, L"again.pst");
    EXPECT_EQ(folder.Read(L"again.pst"), folder.Read(L"test.pst"));

    // Switches the torque curve off, so that the cleared plot lists the position curve alone.
    // Clearing empties the curves and leaves the verdict.
    user->Click(kTorqueBox);
    user->Click(kClear);
    EXPECT_EQ(Curves(user->Text(kPlot)), "\nPosition: 0 points");
    EXPECT_EQ(user->Text(kResult), "Passed");
}

TEST_F(OfflineViewers, ShowTheOutcomeOfAStrokeTestAndTellItsScaleByTheAxisAlone)
{
    using namespace Stroke;
    // An outcome joins status and result with a bar, and a blank stands for a value that has no
    // text. The scale picks the axis: 0 for percent, 1 for 0 to 255, 2 for 0 to 4095, and 7 for an
    // unknown one.
    constexpr struct {
        int status, result, scale;
        const char* outcome;
        const char* axis;
    } kCases[] = {
        {2, 3, 2, "Completed|Failed", "0 to 4095"},
        {3, 4, 1, "Aborted| ", "0 to 255"}, // A stopped test has no verdict.
        {9, 9, 1, " | ", "0 to 255"},       // Nothing that the viewer knows.
        {1, 1, 0, "In Progress| ", "Percent [%]"},
        {0, 0, 0, " | ", "Percent [%]"},
        {2, 2, 7, "Completed|Passed", "Unknown value"}, // Saved on an actuator whose scale had another value.
    };
    Open(302);
    // Those of the test's own page.
    for (const int id : {310, 311, 312, 313, 382, 383}) {
        EXPECT_FALSE(user->IsShown(id)) << id;
    }
    for (const auto& each : kCases) {
        folder.Write(L"outcome.pst", File(each.status, each.result, each.scale));
        WithFile(*user, kLoad, L"outcome.pst");
        EXPECT_EQ(user->Text(kStatus) + '|' + user->Text(kResult), each.outcome) << each.status;
        // A viewer moves nothing: a file of no test shows its target as well.
        EXPECT_EQ(user->Text(kTarget), "70") << each.status;
        EXPECT_THAT(user->Text(kPlot), HasSubstr('\n' + std::string(each.axis) + ": ")) << each.scale;
        for (const int id : kUnits) {
            EXPECT_EQ(user->Text(id), "%") << id;
        }
        // The five units checked above and the one of the deadband make six, whatever the scale,
        // so the scale shows in the axis alone.
        EXPECT_EQ(std::ranges::count(user->Texts(), "%"), 6) << each.scale;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(OfflineViewers, ShowTheLogThatWasSavedOnlineInItsOwnUnits)
{
    using namespace Logger;
    actuator.Set(48, rig::Hex("01"));
    rig::Engineer& online = OpenOnline(35);
    RunUntil(online, [&] { return online.IsEnabled(kStart); });
    online.Type(kDuration, L"2");
    online.Pick(kUnit, 1);
    online.Click(kStart);
    RunUntil(online, [&] { return online.Text(kPlot).find("3 points") != std::string::npos; });
    online.Click(kStop);
    WithFile(online, kSave, L"run.lgr");

    OpenBeside(303);
    WithFile(*user, kLoad, L"run.lgr");
    EXPECT_EQ(Curves(user->Text(kPlot)), Curves(online.Text(kPlot)));
    // The time axis ends at 7200 for a duration of 2, which is 2 times 3600. The duration is shown
    // as saved, while no unit is chosen in the viewer.
    EXPECT_THAT(user->Text(kPlot), HasSubstr("-1 to 7200"));
    EXPECT_EQ(user->Text(kDuration), "2");
    EXPECT_EQ(user->Choice(kInterval), 0);
    EXPECT_EQ(user->Choice(kUnit), -1);

    user->Click(kClear);
    EXPECT_THAT(user->Text(kPlot), HasSubstr("Position: 0 points"));
    // Clearing removes the points but keeps the unit that the loaded log gave to the axis.
    EXPECT_THAT(user->Text(kPlot), HasSubstr("[°F]"));
}

TEST_F(OfflineViewers, ReportAFileThatCannotBeReadAndKeepWhatIsShown)
{
    // The first file is never written, so it stands for one that does not exist.
    constexpr struct {
        int view, load, display;
        const wchar_t* file;
    } kCases[] = {
        {301, Histogram::kLoad, Histogram::kBars, L"missing.thg"},
        {301, Histogram::kLoad, Histogram::kBars, L"noise.thg"},
        {301, Histogram::kLoad, Histogram::kBars, L"unit.thg"},
        {302, Stroke::kLoad, Stroke::kPlot, L"noise.pst"},
        {302, Stroke::kLoad, Stroke::kTarget, L"nan.pst"},
        {302, Stroke::kLoad, Stroke::kTarget, L"beyond.pst"},
        {303, Logger::kLoad, Logger::kPlot, L"noise.lgr"},
        {303, Logger::kLoad, Logger::kPlot, L"bare.lgr"},
    };
    folder.Write(L"noise.thg", "no plot");
    // Sixteen bars are followed by two further numbers, and the file is refused.
    folder.Write(L"unit.thg", "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 6 9");
    folder.Write(L"noise.pst", "no plot");
    std::string target = Stroke::File(2, 2, 0);
    // The replaced text is six characters long with its line ends. If File wrote the target
    // differently, find would fail and replace would throw.
    folder.Write(L"nan.pst", target.replace(target.find("\n3 70\r"), 6, "\n3 nan\r"));
    // Beyond any position that the actuator can give.
    std::string beyond = Stroke::File(2, 2, 7);
    folder.Write(L"beyond.pst", beyond.replace(beyond.find("\n3 70\r"), 6, "\n3 65536\r"));
    folder.Write(L"noise.lgr", "no plot");
    folder.Write(L"bare.lgr", "Kestrovane plot 1\nchannel 0 Position\nend\n");
    folder.Write(L"short.thg", "12.5\r\n40\r\n");
    Open(301);
    WithFile(*user, Histogram::kLoad, L"short.thg");
    // A file with fewer than sixteen values is accepted, and the bars without a value read 0.
    EXPECT_EQ(user->Text(Histogram::kBars), "12.5 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_THAT(Messages(), IsEmpty());

    for (const auto& each : kCases) {
        user->Open(each.view);
        const std::string shown = user->Text(each.display);
        // Clears the record for each row, because exactly one message is expected per file.
        frame->Calls().Clear();
        WithFile(*user, each.load, each.file);
        EXPECT_THAT(Messages(), ElementsAre(HasSubstr(L"could not be opened"))) << each.view;
        // A refused file must change nothing: the first three rows still show the bars of
        // short.thg.
        EXPECT_EQ(user->Text(each.display), shown) << each.view;
    }
}

TEST_F(OfflineViewers, OpenNoDialogOfTheirOwnWhenTheFrameForbidsIt)
{
    constexpr int kHelpTool = 11;
    Open(303);
    // Forbidden after the view was opened, so the open view has to follow the change.
    device->AllowPrivateDialogs(false);
    user->Settle();
    // Stands ready without a file to choose, just to notice whether a dialog appears. Load and
    // help must each answer with a message instead.
    const rig::FileDialogUser dialog(std::nullopt);
    user->Click(Logger::kLoad);
    user->ClickTool(kHelpTool);

    EXPECT_FALSE(dialog.WasAsked());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr(L"does not allow"), HasSubstr(L"does not allow")));
}

} // namespace
