// Damaged GSD files. A DTM reads only the installed one, so they go straight to all that rests on it, as do most
// of the damaged bus-master configuration parts.
#include "dtm/fdt/channel/ChannelBase.h"
#include "dtm/product/ProfibusExportService.h"
#include "tests/dtm/Profibus/gsd/GsdFiles.h"
#include "tests/dtm/product/WholeModelTest.h"
#include "tests/support/Mutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TimeLimit.h"

namespace {

/// The parameter is the seed. The base is there for its texts and its device type.
class HostileGsd : public WholeModelTest, public testing::WithParamInterface<unsigned> {};

/// What a DTM does with the file during its set-up and for the frame's first questions.
void SetUpWith(const CGsdExtractor& gsd, CDeviceType& type)
{
    FakeHost dtm;
    dtm.deviceType = &type;
    CProfibusPAUtilities access;
    CProfibusDeviceModel model;
    model.InitializeWithDTM(&dtm, &access, UIServiceKind::MenuBuilder, L"offline", L"online");
    auto& service = dynamic_cast<CProfibusExportService&>(*model.GetExportService());
    service.InitializeWithGsd(&gsd);
    service.UpdateBMCP(service.CreateBMCPBinHex());
    service.UpdateProcessChannels(ChannelProperties::Defaults);
    const std::wstring modules = service.GetModuleConfigurationXml();
    service.SetModuleConfigurationXml(modules);
    service.GetSlotLayoutDescription(modules);
    CChannelBase::DetachAll(dtm);
}

TEST_P(HostileGsd, IsReadAsFarAsItGoesAndTheSetUpEnds)
{
    constexpr int kInputs = 250;
    SetTimeLimit(std::chrono::minutes(10));
    const std::string sound = ReadBytes(ProductGsdPath());
    Mutator mutator(GetParam());
    int parsed = 0;
    int setUp = 0;
    for (int input = 0; input < kInputs; ++input) {
        CGsdExtractor gsd;
        ASSERT_NO_THROW(parsed += ParseAsFile(gsd, mutator.Text(sound))) << input;
        try {
            SetUpWith(gsd, type);
            ++setUp;
        } catch (const CBaseException&) {
            // The frame hears that the DTM could not be set up.
        }
    }
    EXPECT_LT(parsed, kInputs);
    EXPECT_GT(setUp, kInputs / 2);
}

TEST_P(HostileGsd, ABusMasterConfigurationPartIsTakenWholeOrNotAtAll)
{
    constexpr int kInputs = 500;
    CGsdExtractor gsd;
    ASSERT_TRUE(gsd.ParseFile(ProductGsdPath()));
    auto& service = dynamic_cast<CProfibusExportService&>(*model.GetExportService());
    service.InitializeWithGsd(&gsd);
    const std::wstring sound = service.CreateBMCPBinHex();

    Mutator mutator(GetParam());
    int taken = 0;
    for (int input = 0; input < kInputs; ++input) {
        const std::wstring offered = mutator.Digits(sound);
        const std::wstring before = service.CreateBMCPBinHex();
        if (service.UpdateBMCP(offered)) {
            ++taken;
            ASSERT_TRUE(service.UpdateBMCP(service.CreateBMCPBinHex())) << offered;
        } else {
            ASSERT_EQ(service.CreateBMCPBinHex(), before) << offered;
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, kInputs);
}

INSTANTIATE_TEST_SUITE_P(Seed, HostileGsd, testing::Range(0u, 4u));

} // namespace
