/*
 * Checks the status banner of a page in a real window, by the texts of its slots and by the pixels
 * they draw. The fixture opens the shell, puts a page with the banner into a plain host dialog and
 * shows it, so that a screenshot has something to read. The tests then look up child windows by
 * control id. The fake DTM must hold its texts before the page is created, and its description
 * before the signals are updated.
 */
#include "rig/screenshot/Screenshot.h"
#include "tests/ui/shell/ShellHost.h"
#include "ui/views/common/page/PageView.h"
#include "ui/views/common/polling/StatusBanner.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/displays/ImageDisplay.h"

namespace {

/// A page with the banner and a group for a board that is not fitted.
class BannerPage final : public CPageView {
public:
    enum Control { kBoard = 10 };

    explicit BannerPage(CGlobalSupport& support) : CPageView(support, {L"Title"}) {}

    CStatusBanner banner{*this};

private:
    void BuildHeader() override { banner.Build(CStatusBanner::kSignalIds); }

    void Build() override
    {
        AddPanel(Page::Column(Page::kContent, 0, 2), L"Board", kBoard).SetVacancy(Vacancy::NotFitted);
    }
};

/// How many pixels are darker than the frame of a slot: those of a letter or a symbol.
size_t DarkerThanAFrame(HWND window)
{
    // The sum of the three channels, 0 to 765, serves as lightness. The comparison below is
    // strict, so the colour of the frame itself adds nothing to the count.
    const auto lightness = [](COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); };
    const rig::Screenshot shot(window);
    size_t dark = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            dark += lightness(shot.At({x, y})) < lightness(Theme::kBorder);
        }
    }
    return dark;
}

class Banner : public Shell {
protected:
    void SetUp() override
    {
        dtm->texts = {{L"IDC_STATIC_ACTIVE_ALARMS", L"Aktive Alarme:"},
                      {L"VACANCY_NOT_FITTED", L"nicht eingebaut"},
                      {L"VACANCY_NOT_READ", L"noch nicht gelesen"}};
        Open();
        host.Create(nullptr, {0, 0, Page::kSize.cx, Page::kSize.cy}, WS_POPUP | WS_VISIBLE);
        page.Create(host);
        page.Move(host.ClientBox());
        ShowWindow(page, SW_SHOWNA);
    }

    std::wstring Text(int id) const { return page.Item(id).Text(); }

    // The order of declaration matters: the page refers to the support and stands in the host, so
    // both are made before it and destroyed after it.
    CGlobalSupport support{dtm.As<IParameterAccess>(), ViewType::Online, *controller.GetTextResource(), L"Test"};
    win::Dialog host{Theme::DialogLook()};
    BannerPage page{support};
};

TEST_F(Banner, PutsNoLabelOfOursBeforeTheMode)
{
    EXPECT_EQ(Text(CStatusBanner::kCountLabel), L"Aktive Alarme:");
    EXPECT_TRUE(page.Item(CStatusBanner::kMode).Exists());
    std::vector<std::wstring> texts;
    // Walks all direct children instead of asking by id, so that a label is found whatever id it
    // has.
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back(win::WindowHandle(child).Text());
    }
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::AnyOf(L"Mode:", L"IDC_STATIC_MODE"))));
    EXPECT_FALSE(page.Item(1971).Exists());
}

TEST_F(Banner, AClearSignalShowsTheBlankPicture)
{
    constexpr int kBlankPicture = 2;
    dtm->kind = DescriptionKind::BitEnumeration;
    // The value 2 has only bit 1 set: the failure slot then counts as active and the other three
    // as inactive.
    dtm->description = LR"(<ControlData value="2"/>)";
    page.banner.UpdateModeLeds();

    EXPECT_EQ(Text(CStatusBanner::kFailure), L"failure");
    EXPECT_GT(DarkerThanAFrame(page.Item(CStatusBanner::kFailure)), 0u);
    for (const int id :
         {CStatusBanner::kMaintenance, CStatusBanner::kOutOfSpecification, CStatusBanner::kFunctionCheck}) {
        const auto* slot = dynamic_cast<const CImageDisplay*>(win::Window::FromHandle(page.Item(id)));
        // The next line dereferences the pointer, so a slot of another type has to end the test
        // here.
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->SelectedPicture(), kBlankPicture) << id;
        EXPECT_EQ(DarkerThanAFrame(page.Item(id)), 0u) << id;
    }
    EXPECT_EQ(Text(CStatusBanner::kMaintenance), L"maintenance required, inactive");
}

TEST_F(Banner, OurWordsForWhatHoldsNothingComeFromTheLanguageFile)
{
    EXPECT_EQ(Text(BannerPage::kBoard), L"Board, nicht eingebaut");
    // UpdateModeLeds is not called in this test, so the slot still carries the text for a signal
    // without a reading.
    EXPECT_EQ(Text(CStatusBanner::kFailure), L"failure, noch nicht gelesen");
}

} // namespace
