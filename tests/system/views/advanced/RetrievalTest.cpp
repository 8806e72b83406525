/*
 * Plays a user who retrieves, saves, clears and loads charts on three pages, against an actuator
 * whose diagnostics channel serves prepared records. OpenPage stores the control ids of the page
 * under test, and the other helpers of RetrievalTest take their ids from there, so EveryChart can
 * run the same cases on all three pages. Buttons, Status, Chart and Values turn the screen into
 * short strings, and Traffic tells which records crossed the bus in a number of ticks. Answers,
 * stalls and dialog replies are set up before the click or tick that meets them.
 */
#include "rig/user/FileDialogUser.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/views/status/StatusViewTest.h"
#include "ui/views/common/diagnostics/RecordExchange.h"

#include <gmock/gmock.h>

namespace {

using namespace rig;

// The numbers are control ids, apart from the view's own. The file is the name under which a test
// saves, and loaded is the status text that a successful load must leave.
struct Page {
    int viewId;
    int retrieve, clear, save, load;
    int chart, progress, status;
    const wchar_t* file;
    const char* loaded;
};

constexpr Page kTorque{63, 458, 474, 475, 479, 461, 517, 516, L"a.trd", "Graphs Loaded"};

constexpr int kStrokeBars[] = {635, 636, 637, 638, 639, 640, 641, 642, 643, 644};
// Listed from the foot of the axis upwards, because Values compares each field with the one before
// it. The ids themselves follow no such order.
constexpr int kStrokeScale[] = {628, 626, 627, 625, 624, 623, 622, 620, 621, 618, 617, 629};
constexpr int kElapsedBars[] = {617, 618, 619, 620, 622, 624, 623, 626, 625, 627, 629, 628, 631, 630, 632, 633};
constexpr int kElapsedScale[] = {314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 616};
// Twelve marks in steps of 4, one for each id of a scale. It is the axis expected when the highest
// bar is 37, as in both tests that compare with it.
constexpr const char* kScaleOf40 = "0|4|8|12|16|20|24|28|32|36|40|44";
constexpr Page kElapsed{64, 479, 481, 482, 483, 661, 524, 525, L"a.etvh", "Histogram Loaded"};
constexpr Page kStroke{65, 509, 510, 511, 512, 484, 486, 487, L"a.vsph", "Histogram Loaded"};

class RetrievalTest : public StatusViewTest {
protected:
    void OpenPage(const Page& of)
    {
        // A torque trend is 4000 values, each of which travels as an XML element.
        SetTimeLimit(std::chrono::minutes(3));
        page = of;
        Open(page.viewId, 146);
    }

    // Tells the end of a retrieval by the Clear button, which is disabled while one runs. It is
    // enabled on a page just opened too, so the wait means something only after Retrieve has been
    // clicked.
    void AwaitChart()
    {
        user->TickUntil([&] { return user->IsEnabled(page.clear); });
    }

    void Retrieve()
    {
        user->Click(page.retrieve);
        AwaitChart();
    }

    /// Answers the name that the dialog has proposed.
    std::wstring Transfer(int button, std::wstring_view name)
    {
        // The dialog's user has to exist before the click and until the name is read, since the
        // click is what brings the dialog up.
        const FileDialogUser dialog(folder.Path(name));
        user->Click(button);
        return dialog.ProposedName();
    }

    /// The initials of the buttons that are enabled.
    std::string Buttons() const
    {
        // A bool serves as the repeat count, so an enabled button gives its letter once and a
        // disabled one gives nothing. The order is fixed: a page with data just retrieved reads
        // "CS", one just cleared "RL".
        return std::string(user->IsEnabled(page.retrieve), 'R') + std::string(user->IsEnabled(page.clear), 'C') +
               std::string(user->IsEnabled(page.save), 'S') + std::string(user->IsEnabled(page.load), 'L');
    }

    int Progress() const { return win::ProgressBar(user->Item(page.progress).Hwnd()).Position(); }
    std::string Chart() const { return user->Text(page.chart); }
    std::string Status() const { return user->Text(page.status); }
    bool ChartHas(std::string_view line) const { return Chart().find(line) != std::string::npos; }

    /// What read-only fields show, with "|" between them, and "?" after each that does not stand clear of the one
    /// before it: to its right, or for a scale above it.
    std::string Values(std::span<const int> ids, bool scale) const
    {
        std::string values;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            const win::WindowHandle field = user->Item(ids[index]);
            values += (index == 0 ? "" : "|") + user->Text(ids[index]);
            const bool readOnly = (field.Style() & ES_READONLY) != 0;
            const win::Box box = field.Bounds();
            // The first field is compared with nothing. Each later one is measured against its
            // predecessor in the list, so the order of the ids decides what counts as clear.
            const win::Box before = index == 0 ? box : user->Item(ids[index - 1]).Bounds();
            const bool clear = index == 0 || (scale ? box.Bottom() <= before.y : box.x >= before.Right());
            // The mark follows the value it belongs to: "0|4?|8" would mean that the second field
            // is editable or overlaps the first. An expected string without "?" therefore checks
            // the layout as well.
            values += readOnly && clear ? "" : "?";
        }
        return values;
    }

    /// One number to a line, from numbers with blanks between them.
    static std::string FileOf(std::string_view numbers)
    {
        std::string file;
        for (const char character : numbers) {
            // The blank becomes a line break, and the last number gets one too: "1 2" gives "1",
            // CR LF, "2", CR LF.
            file += character == ' ' ? "\r\n" : std::string(1, character);
        }
        return file + "\r\n";
    }

    // All zeros until OpenPage fills it, so the helpers that look up an id here need an open page.
    Page page{};
    ScratchFolder folder;
    Diagnostics& channel = actuator.DiagnosticsChannel();
};

class EveryChart : public RetrievalTest, public testing::WithParamInterface<Page> {
protected:
    void SetUp() override { OpenPage(GetParam()); }
};

// Names each case after its view, so a failure on the stroke page is reported with the suffix 65.
INSTANTIATE_TEST_SUITE_P(View, EveryChart, testing::Values(kTorque, kElapsed, kStroke),
                         [](const auto& info) { return std::to_string(info.param.viewId); });

TEST_P(EveryChart, IsRetrievedSavedClearedAndLoadedBack)
{
    // The frames that hold the selection, the curves and the progress have no titles.
    for (const char* title : {"Selection", "Curves", "Transfer"}) {
        EXPECT_THAT(user->Texts(), testing::Not(testing::Contains(title)));
    }
    const std::string empty = Chart();
    EXPECT_EQ(Buttons(), "RCL");
    // Clicked directly and not through Retrieve, so that the state in the middle can be seen: all
    // four buttons are off until the chart is there.
    user->Click(page.retrieve);
    EXPECT_EQ(Buttons(), "");
    AwaitChart();
    const std::string drawn = Chart();
    EXPECT_NE(drawn, empty);
    EXPECT_EQ(Buttons(), "CS");
    EXPECT_EQ(Progress(), 100);

    Transfer(page.save, page.file);
    EXPECT_TRUE(Status().ends_with(" Saved"));
    // The tick after saving brings only status reads, and none of the records 88 to 100 that a
    // retrieval uses.
    EXPECT_EQ(Traffic(1), "81+82+16+28+26");
    user->Click(page.clear);
    EXPECT_EQ(Chart(), empty);
    EXPECT_EQ(Buttons(), "RL");
    EXPECT_EQ(Progress(), 0);

    Transfer(page.load, page.file);
    EXPECT_EQ(Status(), page.loaded);
    // Loaded data cannot be saved again, and the page must be cleared before the next retrieval.
    EXPECT_EQ(Buttons(), "CL");
    // A loaded plot begins its torque axis a little lower.
    const std::size_t axis = drawn.find("Torque Percent");
    // For a chart with that axis title, the comparison starts at the end of the title's line and
    // so leaves out the differing start of the axis. Without the title, npos makes it compare the
    // whole text. The position comes from the drawn chart and is used for both, which relies on
    // the text before it being the same.
    const auto data = [&](const std::string& chart) {
        return axis == std::string::npos ? chart : chart.substr(chart.find('\n', axis));
    };
    EXPECT_EQ(data(Chart()), data(drawn));
}

TEST_P(EveryChart, ALoadThatIsCancelledOrFailsChangesNothing)
{
    // On a page just opened, and on one cleared after a retrieval.
    for (const bool cleared : {false, true}) {
        if (cleared) {
            Retrieve();
            user->Click(page.clear);
        }
        const std::string before = Buttons() + '|' + Status() + '|' + Chart();
        {
            // No path stands for a user who cancels. The block ends this dialog's user before
            // Transfer creates the next one.
            const FileDialogUser dialog(std::nullopt);
            user->Click(page.load);
        }
        EXPECT_EQ(Buttons() + '|' + Status() + '|' + Chart(), before);
        Transfer(page.load, L"missing" + std::wstring(page.file));
        EXPECT_EQ(Buttons() + '|' + Status() + '|' + Chart(), before);
    }
    // One message for the missing file in each of the two rounds; cancelling brings none.
    EXPECT_EQ(frame->Dialogs().size(), 2U);
}

TEST_P(EveryChart, AFileThatFailsIsReportedAndTheChartStays)
{
    Retrieve();
    // Gives a failed save something to destroy: the old content must still be there afterwards.
    folder.Write(page.file, "an earlier recording");
    const auto whileLocked = [&](int button) {
        const std::string before = Chart();
        // A share mode of 0 makes Windows refuse every other attempt to open the file while this
        // handle is open, for reading as for writing.
        const HANDLE lock =
            CreateFileW(folder.Path(page.file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        Transfer(button, page.file);
        CloseHandle(lock);
        EXPECT_EQ(Chart(), before);
        // Without a message the answer is an empty text, so the comparison fails plainly instead
        // of back() being called on an empty list.
        return frame->Dialogs().empty() ? L"" : frame->Dialogs().back().text;
    };

    EXPECT_EQ(whileLocked(page.save), L"The file could not be saved.");
    EXPECT_FALSE(Status().ends_with(" Saved"));
    EXPECT_EQ(folder.Read(page.file), "an earlier recording");

    // Load is disabled while a retrieved chart is shown, so the page has to be cleared first.
    user->Click(page.clear);
    EXPECT_EQ(whileLocked(page.load), L"The file could not be opened.");
    EXPECT_TRUE(Status().ends_with(" Cleared"));
    EXPECT_EQ(Buttons(), "RL");

    // A read-only file is refused in the dialog, and kept.
    user->Click(page.retrieve);
    AwaitChart();
    // The refusal must come from the file dialog itself, so the number of the frame's messages may
    // not grow.
    const auto dialogs = frame->Dialogs().size();
    SetFileAttributesW(folder.Path(page.file).c_str(), FILE_ATTRIBUTE_READONLY);
    {
        const FileDialogUser dialog(folder.Path(page.file));
        user->Click(page.save);
        EXPECT_FALSE(dialog.Refusal().empty());
    }
    // DeleteFile refuses a read-only file, so the attribute does not outlive the check.
    SetFileAttributesW(folder.Path(page.file).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(folder.Read(page.file), "an earlier recording");
    EXPECT_FALSE(Status().ends_with(" Saved"));
    EXPECT_EQ(frame->Dialogs().size(), dialogs);
}

TEST_P(EveryChart, ARetrievalIsRepeatedAfterACommunicationErrorAndForgottenOnLeaving)
{
    bus->Answer("read 96", Reply::Abort);
    frame->PressInNextDialog(L"buttonYes");
    Retrieve();
    EXPECT_EQ(frame->Dialogs().size(), 1U);
    EXPECT_EQ(Buttons(), "CS");

    user->Click(page.clear);
    user->Click(page.retrieve);
    // Leaves the page in the middle of a retrieval. On return it looks as if just opened, with an
    // empty status, and the traffic shows no record of the abandoned transfer.
    user->Tick(4);
    user->Open(3);
    user->Open(page.viewId);
    EXPECT_EQ(Buttons() + '|' + Status(), "RCL|");
    EXPECT_EQ(Traffic(2), "81+82+16+28+26 .");
}

TEST_P(EveryChart, ABoardThatNeverAnswersEndsTheRetrievalAsFailed)
{
    // One that asks for the request again and again, longer than the view waits. One that stays busy is given up
    // alike, only later.
    constexpr int kRequests = CRecordExchange::kRepeats + 1;
    channel.Stall(Diagnostics::State::Repeat, 2 * kRequests);
    bus->Requests().Clear();
    user->Click(page.retrieve);
    user->TickUntil([&] { return user->IsEnabled(page.retrieve); });
    EXPECT_EQ(Status() + '|' + Buttons(), "Retrieval Failed|RCL");
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(bus->Requests().Count("read 94"), kRequests);
}

TEST_F(RetrievalTest, TheTorqueTrendFetchesFourProfilesAndRepeatsOnlyTheOneInHand)
{
    channel.Serve(401, [](int run) {
        // A curve is 198 bytes and a last 16-bit value, thus 100 points of two bytes. The last
        // value tells run and curve apart: run 1, curve 2 gives 100 + 20 + 5 = 125, which the
        // chart shows as 12.5.
        const auto curve = [&](int index) { return Join({Bytes(198), U16(100 * run + 10 * index + 5)}); };
        return Join({curve(1), curve(2), curve(3), curve(4)});
    });
    OpenPage(kTorque);
    user->Click(460);
    user->Click(page.retrieve);
    EXPECT_EQ(Status(), "Processing Data");
    channel.Stall(Diagnostics::State::Busy);
    channel.Stall(Diagnostics::State::Repeat);
    // Record 401 is 0191 in hexadecimal. Busy only makes the view read 94 once more, while Repeat
    // makes it send the whole request again, from 89 on.
    EXPECT_EQ(Traffic(15), "89=0000 90=0000 88=0191 94 94 89=0000 90=0000 88=0191 94 95 96 97 98 99 100");
    EXPECT_EQ(Progress(), 20);

    actuator.Writes().Clear();
    bus->Answer("read 98", Reply::Abort);
    frame->PressInNextDialog(L"buttonNo");
    AwaitChart();
    // The leading digit is the run. The abort falls into run 1, so 1191 is written twice, while
    // run 0, fetched before the writes were cleared, does not come again.
    EXPECT_EQ(actuator.Writes().Texts("88"), (Lines{"88 1191", "88 1191", "88 2191", "88 3191"}));
    EXPECT_EQ(Status(), "Graphs Updated");

    EXPECT_FALSE(ChartHas("points"));
    user->Click(462);
    EXPECT_TRUE(ChartHas("Open Recent (Max): 100 points, last 1.5")) << Chart();
    EXPECT_FALSE(ChartHas("Close"));
    user->Click(459);
    EXPECT_TRUE(user->IsChecked(473));
    for (const char* trace : {"Open Ref (Min): 100 points, last 12.5", "Close Recent (Avg): 100 points, last 23.5",
                              "Close Ref (LTA): 100 points, last 34.5"}) {
        EXPECT_TRUE(ChartHas(trace)) << Chart();
    }
}

TEST_F(RetrievalTest, TheTorqueTrendRefusesAFileThatIsNoTrend)
{
    OpenPage(kTorque);
    Retrieve();
    Transfer(page.save, page.file);
    user->Click(page.clear);
    EXPECT_EQ(Transfer(page.load, page.file), L".trd");
    const std::string loaded = Chart();

    std::string other = folder.Read(page.file);
    // Replaces "Close" by a word of the same length, so that only one name in the file is wrong
    // and its length stays the same.
    other.replace(other.find("CloseRefLTA"), 5, "Other");
    folder.Write(L"b.trd", other);
    Transfer(page.load, L"b.trd");
    EXPECT_EQ(frame->Dialogs().at(0).text, L"The file could not be opened.");
    EXPECT_EQ(Chart(), loaded);
}

TEST_F(RetrievalTest, AStrokeHistogramIsSavedAsItWasDrawn)
{
    // Ten values of four bytes make a histogram. The 80 bytes in front are the first two, so the
    // third starts with 10 + run, has eight values from the 32 bytes after it, and ends with 37.
    channel.Serve(4, [](int run) { return Join({Bytes(80), U32(10 + run), Bytes(32), U32(37)}); });
    OpenPage(kStroke);
    user->Pick(507, 1);
    user->Pick(828, 1);
    user->Click(page.retrieve);
    // The click has fixed the record, 1004 for run 1, so this pick changes neither the request nor
    // what is saved later.
    user->Pick(507, 0);
    user->Pick(829, 2);
    EXPECT_EQ(Traffic(6), "89=0000 90=0000 88=1004 94 95 96");
    EXPECT_EQ(Status(), "Processing Data");
    EXPECT_EQ(Progress(), 50);
    user->Tick();
    EXPECT_EQ(Chart() + '|' + Status(), "11 0 0 0 0 0 0 0 0 37|Histogram Updated");
    EXPECT_EQ(Values(kStrokeBars, false), "11|0|0|0|0|0|0|0|0|37");
    EXPECT_EQ(Values(kStrokeScale, true), kScaleOf40);

    // Picked after the drawing, so the file still has to say 2 for this list.
    user->Pick(829, 0);
    EXPECT_TRUE(Transfer(page.save, page.file).starts_with(L"ClosePosition_SummaryRun_AvgVib_Histogram_2"));
    // Ten bars, the positions of the three lists, then the twelve marks of the scale.
    EXPECT_EQ(folder.Read(page.file), FileOf("11 0 0 0 0 0 0 0 0 37 1 1 2 0 4 8 12 16 20 24 28 32 36 40 44"));
    user->Click(page.clear);
    // Ten blank fields have nine separators and twelve have eleven. That no "?" appears shows the
    // empty fields still in place.
    EXPECT_EQ(Values(kStrokeBars, false) + Values(kStrokeScale, true), std::string(9 + 11, '|'));
    Transfer(page.load, page.file);
    EXPECT_EQ(Shown({507, 828, 829}), "Close|Summary Run|Avg Vibration");
    EXPECT_EQ(Values(kStrokeScale, true), kScaleOf40);
}

TEST_F(RetrievalTest, AShortFileIsFilledWithZerosAndMayLeaveAListUnselected)
{
    OpenPage(kStroke);
    // Ten bars and three list positions, with no scale. 1e30 and -4 are no positions and leave
    // their lists blank, whereas 2.9 still selects an entry.
    folder.Write(page.file, "1 2 3 4 5 6 7 8 9 10 1e30 2.9 -4");
    Transfer(page.load, page.file);
    EXPECT_EQ(Chart(), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(Shown({507, 828, 829, 487, 488}), "|Saved Reference||No data available.|Possible reasons:");

    user->Click(page.clear);
    Retrieve();
    EXPECT_EQ(Status(), "No data available.");
    EXPECT_EQ(Transfer(page.save, L"b.vsph"), L"");
}

TEST_F(RetrievalTest, TheElapsedTimeHistogramIsInWholeDays)
{
    // The leading 3 is the number of values that count, so the 99 days behind them are not shown.
    // Seconds are cut to whole days: 86,399 gives 0 and 86,400 gives 1.
    channel.Serve(2, Join({U16(3), U32(86'399), U32(86'400), U32(37 * 86'400), U32(99 * 86'400)}));
    OpenPage(kElapsed);
    user->Click(page.retrieve);
    EXPECT_EQ(Traffic(6), "89=0000 90=0000 88=0002 94 95 96");
    user->Tick();
    EXPECT_EQ(Values(kElapsedBars, false), "0|1|37|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(Values(kElapsedScale, true), kScaleOf40);
    Transfer(page.save, page.file);
    EXPECT_EQ(folder.Read(page.file), FileOf("0 1 37 0 0 0 0 0 0 0 0 0 0 0 0 0 0 4 8 12 16 20 24 28 32 36 40 44"));
}

TEST_F(RetrievalTest, TheValuesOfAHistogramFollowItsBarsOnAWiderPage)
{
    constexpr int kWider = 300;
    OpenPage(kElapsed);
    const auto beyondTheLastValue = [&] {
        return user->Item(page.chart).Bounds().Right() - user->Item(kElapsedBars[15]).Bounds().Right();
    };
    const int before = beyondTheLastValue();
    const win::WindowHandle view = user->View();
    const win::Box bounds = view.Bounds();
    const int chartWidth = user->Item(page.chart).Bounds().width;
    view.Move({bounds.x, bounds.y, bounds.width + kWider, bounds.height});
    // Without this growth of the chart the next check would prove nothing. The tolerance there is
    // 300 / 16 = 18 in whole numbers, about one column's share of the extra width.
    ASSERT_GT(user->Item(page.chart).Bounds().width, chartWidth + kWider / 2);
    // Its column is a little wider now; a field that stayed behind would be left the whole width behind.
    EXPECT_NEAR(beyondTheLastValue(), before, kWider / 16);
    EXPECT_LE(user->Item(kElapsedScale[0]).Bounds().Right(), user->Item(page.chart).Bounds().x);
}

} // namespace

TEST_F(StatusViewTest, EveryPageDrawsItsProgressInBarsOfOneSize)
{
    // The torque trend, both vibration histograms, the travel histogram and the actuator log.
    Open(63, 146);
    // Equal sizes fall together in a set, so five bars of one size leave a single entry.
    std::set<std::pair<int, int>> sizes;
    for (const int viewId : {63, 64, 65, 32, 62}) {
        user->Open(viewId);
        const win::WindowHandle bar(FindWindowExW(user->View(), nullptr, PROGRESS_CLASSW, nullptr));
        ASSERT_TRUE(bar) << viewId;
        sizes.insert({bar.Bounds().width, bar.Bounds().height});
    }
    EXPECT_EQ(sizes.size(), 1u);
}
