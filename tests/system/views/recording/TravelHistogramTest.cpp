/*
 * Drives the travel histogram page through its controls and checks what it shows, which requests
 * it sends and what it saves. Upload gives the rig's actuator its bins and service time, opens the
 * page and runs one complete upload; most tests start from it, the others from a plain Open. A
 * saved file holds sixteen bars, the service time and a unit index, in that order. The tests
 * follow these values as one record through leaving the page, failed requests, bad files and a
 * change of locale.
 */
#include "tests/system/views/recording/RecordingViewTest.h"

#include <ranges>

namespace {

// kUnit is picked by index and kSymbol shows the matching abbreviation: 0 is s, 1 min, 2 h and 3
// d. The same index is the last number of a file.
enum Control { kBars = 942, kTime = 327, kSymbol = 297, kUnit = 827, kStatus = 325 };
enum Button { kUpload = 691, kSave = 692, kLoad = 693, kClear = 694 };

// Must keep sixteen numbers, as the bars are compared as one text joined by spaces.
const std::string kNoBars = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

/// A file of these numbers, one to a line.
std::string FileOf(std::string_view numbers)
{
    std::string file;
    for (const auto number : std::views::split(numbers, ' ')) {
        file.append(number.begin(), number.end()).append("\r\n");
    }
    return file;
}

class TravelHistogramTest : public RecordingViewTest {
protected:
    // `firstBins` is hex, two bytes to a bin in hundredths of a percent: 09C4 is 2500 and shows as
    // 25. Bins that are not given show 0. `serviceTime` is in seconds.
    void Upload(std::string_view firstBins, std::uint32_t serviceTime)
    {
        actuator.Set(84, rig::Bytes(32));
        actuator.Patch(84, 0, rig::Hex(firstBins));
        actuator.SetNumber(rig::field::kServiceTime, serviceTime);
        Open(32);
        user->Click(kUpload);
        EXPECT_EQ(Traffic(2), "83=010000 84");
        // Checked between the bins and the service time (34), while the upload is still under way:
        // none of the five controls may be usable yet.
        EXPECT_EQ(Enabled({kUpload, kSave, kLoad, kClear, kUnit}), std::vector<int>{});
        EXPECT_EQ(Traffic(2), "34 81+82+16+26");
    }
};

TEST_F(TravelHistogramTest, UploadsSavesAndLoads)
{
    Upload("09C4 1388 09C4", 172800);
    EXPECT_EQ(Shown({kBars, kTime, kSymbol, kStatus}), "25 50 25 0 0 0 0 0 0 0 0 0 0 0 0 0|172800|s|Upload completed");
    // The frames around the service time and the status have no titles.
    EXPECT_THAT(user->Texts(), Not(testing::Contains(testing::AnyOf("Service Time", "Status"))));
    // 172800 s / 86400 = 2 days, so the file below ends in 2 and 3, the time in the picked unit
    // and the index of that unit.
    user->Pick(kUnit, 3);
    // The name is given without an extension; the page has to add .thg.
    ClickWithFile(kSave, L"valve");
    EXPECT_EQ(folder.Read(L"valve.thg"),
              "25\r\n50\r\n25\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "0\r\n2\r\n3\r\n");

    user->Click(kClear);
    // Picking a unit writes the time anew from the cleared record, which gives 0. Clear alone
    // would leave the old text in the field.
    user->Pick(kUnit, 0);
    EXPECT_EQ(Shown({kBars, kTime}), kNoBars + "|0");
    ClickWithFile(kLoad, L"valve.thg");
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), "25 50 25 0 0 0 0 0 0 0 0 0 0 0 0 0|2|d");
    user->Pick(kUnit, 2);
    EXPECT_EQ(Shown({kTime, kSymbol}), "48|h");
    EXPECT_EQ(TakeMessages(), Lines{});
}

TEST_F(TravelHistogramTest, KeepsTheServiceTimeAndUnitOfItsBarsWhenShownAgain)
{
    Upload("09C4 1388 09C4", 172800);
    user->Pick(kUnit, 3);
    user->Open(1);
    user->Open(32);
    // The status is the one text that does not come back; the time is still converted to days.
    EXPECT_EQ(Shown({kBars, kTime, kSymbol, kStatus}), "25 50 25 0 0 0 0 0 0 0 0 0 0 0 0 0|2|d|");
    ClickWithFile(kSave, L"uploaded.thg");
    EXPECT_EQ(folder.Read(L"uploaded.thg"), FileOf("25 50 25 0 0 0 0 0 0 0 0 0 0 0 0 0 2 3"));

    // Spaces separate the numbers here, where the page itself writes lines; loading takes both.
    folder.Write(L"hours.thg", "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 1.5 2");
    ClickWithFile(kLoad, L"hours.thg");
    user->Open(1);
    user->Open(32);
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0|1.5|h");
    // 1.5 h becomes 90 min, which shows that the loaded time is still a value to convert after the
    // page was left, and not just a text.
    user->Pick(kUnit, 1);
    ClickWithFile(kSave, L"loaded.thg");
    EXPECT_EQ(folder.Read(L"loaded.thg"), FileOf("1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 90 1"));
}

TEST_F(TravelHistogramTest, DropsBarsWhoseServiceTimeWasNotReadWhenShownAgain)
{
    Upload("09C4", 60);
    // The second upload must differ from the first, so that 50 in the first bar proves that the
    // new bins have arrived.
    actuator.Patch(84, 0, rig::Hex("1388"));
    user->Click(kUpload);
    EXPECT_EQ(Traffic(2), "83=010000 84");
    EXPECT_EQ(user->Text(kBars), "50 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    // Leaves the page before 34 is read. The new bars have no service time of their own, and
    // pairing them with the earlier 60 s would be wrong, so both are dropped.
    user->Open(1);
    user->Open(32);
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), kNoBars + "|0|s");
    EXPECT_EQ(Enabled({kUpload, kSave, kLoad, kClear, kUnit}),
              (std::vector<int>{kUpload, kSave, kLoad, kClear, kUnit}));
}

TEST_F(TravelHistogramTest, ARetryWhileThePageIdlesLeavesTheServiceTimeOfTheBars)
{
    Upload("09C4", 60);
    folder.Write(L"hours.thg", "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 1.5 2");
    ClickWithFile(kLoad, L"hours.thg");
    // The failure and the answer to its dialog are both arranged before Traffic lets the requests
    // run.
    bus->Answer("read 81", rig::Reply::ErrorCode);
    frame->PressInNextDialog(L"buttonYes");
    const std::string traffic = Traffic(24);
    // Shows that the page's regular reading did run in this stretch, so the absence of 34 below
    // means something. Reading 34 would put the actuator's 60 s in place of the file's 1.5 h.
    EXPECT_THAT(traffic, HasSubstr("81+82+16+26")) << traffic;
    EXPECT_THAT(traffic, Not(HasSubstr("34"))) << traffic;
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0|1.5|h");
}

TEST_F(TravelHistogramTest, FractionsKeepTheirPointInTheFileWhateverTheLocale)
{
    const DecimalComma comma;
    Upload("09C4", 1000);
    user->Pick(kUnit, 2);
    // 1000 s / 3600 = 0.277..., shown with two decimals.
    EXPECT_EQ(user->Text(kTime), "0,28");
    ClickWithFile(kSave, L"valve.thg");
    EXPECT_THAT(folder.Read(L"valve.thg"), EndsWith("\r\n0.28\r\n2\r\n"));
    // Moves the unit away from hours, so that the load has to bring it back from the file.
    user->Pick(kUnit, 0);
    ClickWithFile(kLoad, L"valve.thg");
    EXPECT_EQ(user->Text(kTime), "0,28");
}

TEST_F(TravelHistogramTest, SavesTheServiceTimeAsShownThoughTheLocaleChangedSince)
{
    // Optional, so that the decimal comma can begin and end in the middle of the test.
    std::optional<DecimalComma> comma;
    Upload("09C4", 1000);
    user->Pick(kUnit, 2);
    EXPECT_EQ(user->Text(kTime), "0.28");
    comma.emplace();
    ClickWithFile(kSave, L"uploaded.thg");
    EXPECT_EQ(TakeMessages(), Lines{});
    EXPECT_EQ(folder.Read(L"uploaded.thg"), FileOf("25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.28 2"));

    folder.Write(L"minutes.thg", FileOf("1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 2.5 1"));
    ClickWithFile(kLoad, L"minutes.thg");
    EXPECT_EQ(user->Text(kTime), "2,5");
    // The field keeps its text when the bars are cleared, and a file gets what it shows.
    user->Click(kClear);
    // From here the field holds "2,5" while the locale expects a point, the reverse of the first
    // half.
    comma.reset();
    ClickWithFile(kSave, L"loaded.thg");
    EXPECT_EQ(TakeMessages(), Lines{});
    EXPECT_EQ(folder.Read(L"loaded.thg"), FileOf("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2.5 1"));
    EXPECT_EQ(Shown({kTime, kSymbol}), "2,5|min");
}

TEST_F(TravelHistogramTest, FilesThatFailLoseNothingAndAShortOneLoads)
{
    Upload("09C4", 60);
    const std::string shown = Shown({kBars, kTime, kStatus});
    ExpectLoadToFail(kLoad, L"missing.thg");
    EXPECT_EQ(Shown({kBars, kTime, kStatus}), shown);
    ExpectSaveToFail(kSave, L"busy.thg");

    // Numbers missing at the end count as 0, for the time and the unit too, so the 60 s of the
    // upload do not survive.
    folder.Write(L"short.thg", "1 2 3");
    ClickWithFile(kLoad, L"short.thg");
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0|0|s");
}

TEST_F(TravelHistogramTest, RefusesAFileWithoutANumberOrWithAnUnknownUnitAndKeepsItsRecordWhole)
{
    Open(32);
    folder.Write(L"hours.thg", "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 1.5 2");
    ClickWithFile(kLoad, L"hours.thg");
    const std::string shown = Shown({kBars, kTime, kSymbol, kUnit, kStatus});
    EXPECT_EQ(shown, "1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0|1.5|h|Hours|Histogram loaded from a file");

    // Some of these begin with good numbers and fail only at the unit, so nothing may be taken
    // over before the whole file has been read. The UTF-16 text needs its length, 2 + 6 = 8 bytes,
    // because it contains zero bytes, and its literal is split to keep the 5 out of the hex escape
    // before it.
    const std::pair<const wchar_t*, std::string> files[] = {
        {L"unit9.thg", FileOf("5 6 7 0 0 0 0 0 0 0 0 0 0 0 0 0 4 9")},
        {L"unit7.thg", FileOf("5 6 7 0 0 0 0 0 0 0 0 0 0 0 0 0 4 7")},
        {L"unit-1.thg", FileOf("5 6 7 0 0 0 0 0 0 0 0 0 0 0 0 0 4 -1")},
        {L"empty.thg", ""},
        {L"utf16.thg", std::string("\xFF\xFE"
                                   "5\0\r\0\n\0",
                                   8)},
        {L"plot.thg", "Kestrovane plot 1\r\nchannel 0 Position\r\nend\r\n"},
        {L"word.thg", FileOf("x 5 6")},
    };
    for (const auto& [name, content] : files) {
        folder.Write(name, content);
        ExpectLoadToFail(kLoad, name);
        EXPECT_EQ(Shown({kBars, kTime, kSymbol, kUnit, kStatus}), shown) << text::ToUtf8(name);
    }
    // Saving looks behind the controls: the record itself must be unchanged, not just its display.
    ClickWithFile(kSave, L"saved.thg");
    EXPECT_EQ(folder.Read(L"saved.thg"), FileOf("1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 1.5 2"));

    // A UTF-8 byte order mark is skipped, unlike the UTF-16 one above.
    folder.Write(L"marked.thg", "\xEF\xBB\xBF" + FileOf("4 5"));
    ClickWithFile(kLoad, L"marked.thg");
    EXPECT_EQ(Shown({kBars, kTime, kSymbol}), "4 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0|0|s");
}

TEST_F(TravelHistogramTest, SaysWhenThereAreNoDataAndRecoversFromAFailedUpload)
{
    // An upload that succeeds with every bin at zero is reported as having no data, not as
    // completed.
    Upload("0000", 60);
    EXPECT_EQ(Shown({kBars, kStatus}), kNoBars + "|No data available");

    bus->Answer("read 84", rig::Reply::ErrorCode);
    user->Click(kUpload);
    EXPECT_EQ(Traffic(4), "83=010000 84 . 34");
    // A failed read must release the controls that the upload had disabled, or the user could not
    // try again.
    EXPECT_EQ(Enabled({kUpload, kSave, kLoad, kClear, kUnit}),
              (std::vector<int>{kUpload, kSave, kLoad, kClear, kUnit}));
    EXPECT_EQ(user->Text(kStatus), "");
}

TEST_F(TravelHistogramTest, OpensNoDialogWhenTheFrameForbidsThem)
{
    Open(32);
    device->AllowPrivateDialogs(false);
    user->Tick();
    // Stands ready to notice a file dialog, so that the test can tell that neither click opened
    // one.
    const rig::FileDialogUser dialog(std::nullopt);
    user->Click(kSave);
    user->Click(kLoad);
    EXPECT_FALSE(dialog.WasAsked());
    // Each refused click has to be explained: two clicks, two messages.
    EXPECT_EQ(TakeMessages().size(), 2U);
}

} // namespace
