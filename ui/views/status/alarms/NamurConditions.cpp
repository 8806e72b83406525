/*
 * Defines the condition tables of the four NAMUR signals and computes which bits of a signal's
 * mask can be edited on a given device. Each row ties a bit to a check box, a label and a text,
 * and may limit itself to certain equipment. A category joins such a table to its mask, its
 * information parameter and its symbol, and CNamurAnnunciator builds one panel from each. The word
 * of a row decides whether its bit also counts in the mask.
 */
#include "ui/views/status/alarms/NamurConditions.h"

#include "ui/shell/Resources.h"

namespace {

using namespace Fitted;

/// A condition that the advanced diagnostics report, and that cannot be masked.
constexpr IndicatorRow Extra(NamurWord word, int bit, int id, int labelId, const wchar_t* key,
                             Condition fitted = kAdvanced)
{
    // The word is always given here, and it has to be other than kInformationWord: that is what
    // makes EditableBits pass over the row.
    return {.bit = bit, .id = id, .labelId = labelId, .key = key, .fitted = fitted, .word = word};
}

// A bit number is unique only within its word. Bit 12 occurs twice: in the information word, for
// motor controllers, and in the first response word, for the menu knob. Row 18 uses
// kThermistorCheckBox because CNamurAnnunciator changes the text of that control to suit the
// device.
constexpr IndicatorRow kFailures[] = {
    {0, 3881, 2807, L"IDC_NAMMURANNUNV_CHK_LBL_MOT"},
    {1, 3855, 2809, L"IDC_NAMMURANNUNV_CHK_LBL_OT"},
    {2, 3856, 2811, L"IDC_NAMMURANNUNV_CHK_LBL_VJ"},
    {3, 3857, 909, L"IDC_NAMMURANNUNV_CHK_LBL_LP"},
    {4, 3858, 913, L"IDC_NAMMURANNUNV_CHK_LBL_EF"},
    {5, 3859, 917, L"IDC_NAMMURANNUNV_CHK_LBL_CF"},
    {6, 3860, 920, L"IDC_NAMMURANNUNV_CHK_LBL_KF"},
    {7, 3861, 924, L"IDC_NAMMURANNUNV_CHK_LBL_MEEF"},
    {8, 3877, 785, L"IDC_NAMMURANNUNV_CHK_LBL_MFMF"},
    {9, 3878, 790, L"IDC_NAMMURANNUNV_CHK_LBL_MRF"},
    {10, 3879, 2795, L"IDC_NAMMURANNUNV_CHK_LBL_OTTH"},
    {11, 3880, 2796, L"IDC_NAMMURANNUNV_CHK_LBL_MMVTL", kMotorController},
    {12, 3937, 2797, L"IDC_NAMMURANNUNV_CHK_LBL_MMVTH", kMotorController},
    {13, 3882, 2799, L"IDC_NAMMURANNUNV_CHK_LBL_MIF", kMotorController},
    {14, 3883, 852, L"IDC_NAMMURANNUNV_CHK_LBL_MIOT", kMotorController},
    {15, 3895, 1011, L"IDC_NAMMURANNUNV_CHK_LBL_MHC", kMotorController},
    {16, 3896, 1014, L"IDC_NAMMURANNUNV_CHK_LBL_MHL", kMotorController},
    {17, 3897, 1019, L"IDC_NAMMURANNUNV_CHK_LBL_MCCL", kMotorController},
    {18, 3898, kThermistorCheckBox, L"IDC_NAMMURANNUNV_CHK_LBL_MTCL"},
    {19, 3908, 992, L"IDC_NAMMURANNUNV_CHK_LBL_MRE"},
    {20, 3909, 994, L"IDC_NAMMURANNUNV_CHK_LBL_STMF"},
    {21, 3924, 2695, L"IDC_NAMMURANNUNV_CHK_LBL_PDBF"},
    {22, 3925, 2696, L"IDC_NAMMURANNUNV_CHK_LBL_PDCLT"},
    {23, 3926, 2697, L"IDC_NAMMURANNUNV_CHK_LBL_PDCAF"},
    {24, 3927, 2698, L"IDC_NAMMURANNUNV_CHK_LBL_PDCBF"},
    {25, 3930, 2699, L"IDC_NAMMURANNUNV_CHK_LBL_MCHRDTRQOL", kMotorController},
    {26, 3938, 2700, L"IDC_NAMMURANNUNV_CHK_LBL_MCCOPFLT", kMotorController},
    Extra(kResponseWord1, 17, 3945, 3954, L"HC/UI Comm Loss"),
    Extra(kResponseWord1, 12, 3946, 3955, L"Menu Knob Fault"),
    Extra(kResponseWord2, 2, 3947, 3956, L"Bluetooth"),
    Extra(kResponseWord1, 11, 3948, 3957, L"HC Memory Fault"),
    Extra(kResponseWord1, 13, 3949, 3958, L"UI Memory Fault"),
};

// All sixteen conditions come from the information word and none depends on equipment, so the
// editable bits are 0xFFFF on every device. CNamurAnnunciator passes this panel no further words,
// so a row made with Extra would also need a change there.
constexpr IndicatorRow kFunctionChecks[] = {
    {0, 3862, 3075, L"IDC_NAMMURANNUNV_CHK_LBL_KIL"},   {1, 3863, 3078, L"IDC_NAMMURANNUNV_CHK_LBL_KIS"},
    {2, 3864, 3091, L"IDC_NAMMURANNUNV_CHK_LBL_OTTE"},  {3, 3865, 3096, L"IDC_NAMMURANNUNV_CHK_LBL_CTTE"},
    {4, 3866, 3098, L"IDC_NAMMURANNUNV_CHK_LBL_MM"},    {5, 3867, 3111, L"IDC_NAMMURANNUNV_CHK_LBL_OTS"},
    {6, 3868, 988, L"IDC_NAMMURANNUNV_CHK_LBL_CTS"},    {7, 3869, 990, L"IDC_NAMMURANNUNV_CHK_LBL_OPL"},
    {8, 3884, 2772, L"IDC_NAMMURANNUNV_CHK_LBL_CPL"},   {9, 3885, 2775, L"IDC_NAMMURANNUNV_CHK_LBL_LEA"},
    {10, 3886, 2780, L"IDC_NAMMURANNUNV_CHK_LBL_NEA"},  {11, 3887, 3571, L"IDC_NAMMURANNUNV_CHK_LBL_OIA"},
    {12, 3888, 2787, L"IDC_NAMMURANNUNV_CHK_LBL_CIA"},  {13, 3889, 2791, L"IDC_NAMMURANNUNV_CHK_LBL_PSTA"},
    {14, 3899, 867, L"IDC_NAMMURANNUNV_CHK_LBL_PDCAP"}, {15, 3900, 881, L"IDC_NAMMURANNUNV_CHK_LBL_PDCBP"},
};

// Bits 5 to 8 each need their own analog input or output. The run load row replaces the default
// condition of Extra with kRunLoad.
constexpr IndicatorRow kDeviations[] = {
    {0, 3901, 2803, L"IDC_NAMMURANNUNV_CHK_LBL_IL"},
    {1, 3902, 2805, L"IDC_NAMMURANNUNV_CHK_LBL_PR"},
    {2, 3903, 2815, L"IDC_NAMMURANNUNV_CHK_LBL_LVTL"},
    {3, 3910, 996, L"IDC_NAMMURANNUNV_CHK_LBL_LFTL"},
    {4, 3911, 1000, L"IDC_NAMMURANNUNV_CHK_LBL_MmAISL"},
    {5, 3931, 2704, L"IDC_NAMMURANNUNV_CHK_LBL_AB1mAISL", kAnalogInput1},
    {6, 3932, 2705, L"IDC_NAMMURANNUNV_CHK_LBL_AB2mAISL", kAnalogInput2},
    {7, 3933, 2706, L"IDC_NAMMURANNUNV_CHK_LBL_AB1mAOSL", kAnalogOutput1},
    {8, 3934, 2777, L"IDC_NAMMURANNUNV_CHK_LBL_AB2mAOSL", kAnalogOutput2},
    Extra(kResponseWord2, 1, 3941, 3951, L"Rated Motor Starts / Hr"),
    Extra(kResponseWord2, 3, 3942, 3953, L"Rated Vibration Exceeded"),
    Extra(kResponseWord1, 14, 3943, 3952, L"Run Load High", kRunLoad),
};

// Bits 6 and 7 of this mask have no row, so they never count as editable; CNamurAnnunciator sets
// them itself on advanced devices. The last row takes bit 14 of Param::kIndications, so it can be
// shown even when the board has not answered, unlike the row before it.
constexpr IndicatorRow kMaintenanceRequests[] = {
    {0, 3935, 2778, L"IDC_NAMMURANNUNV_CHK_LBL_EW"},
    {1, 3936, 2784, L"IDC_NAMMURANNUNV_CHK_LBL_MTW"},
    {2, 3870, 944, L"IDC_NAMMURANNUNV_CHK_LBL_AB1F", kAnalogBoard1},
    {3, 3871, 952, L"IDC_NAMMURANNUNV_CHK_LBL_AB2F", kAnalogBoard2},
    {4, 3872, 956, L"IDC_NAMMURANNUNV_CHK_LBL_DOB1F", kRelayBoard1},
    {5, 3873, 964, L"IDC_NAMMURANNUNV_CHK_LBL_DOB2F", kRelayBoard2},
    Extra(kResponseWord2, 0, 3874, 3950, L"HC RTC Battery Low"),
    Extra(kIndicationsWord, 14, 3875, 3944, L"AD User Indicator"),
};

} // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. Its span refers to an array with static lifetime, so views may keep references to the
// category.
constexpr NamurCategory kNamurFailure{
    .panelId = 3688,
    .titleKey = L"IDC_NAMMURANNUNV_STATIC_FAIL_TEXT",
    .mask = Param::kFailureMask,
    .information = Param::kFailureInfo,
    .bitmap = Resource::kSmallFailureBitmap,
    .conditions = kFailures,
};

constexpr NamurCategory kNamurFunctionCheck{
    .panelId = 3691,
    .titleKey = L"IDC_NAMMURANNUNV_STATIC_FUNCHK_TEXT",
    .mask = Param::kFunctionCheckMask,
    .information = Param::kFunctionCheckInfo,
    .bitmap = Resource::kSmallFunctionCheckBitmap,
    .conditions = kFunctionChecks,
};

// The title and the symbol are those that CNamurAnnunciator uses in its legend; a change to one
// has to be made in both places.
constexpr NamurCategory kNamurOutOfSpecification{
    .panelId = 3575,
    .titleKey = L"IDC_NAMMURANNUNV_STATIC_OUTOFSPC_TEXT",
    .mask = Param::kOutOfSpecMask,
    .information = Param::kOutOfSpecInfo,
    .bitmap = Resource::kSmallOutOfSpecificationBitmap,
    .conditions = kDeviations,
};

constexpr NamurCategory kNamurMaintenance{
    .panelId = 3590,
    .titleKey = L"IDC_NAMMURANNUNV_STATIC_MAINREQ_TEXT",
    .mask = Param::kMaintenanceMask,
    .information = Param::kMaintenanceInfo,
    .bitmap = Resource::kSmallMaintenanceBitmap,
    .conditions = kMaintenanceRequests,
};

// Collects the mask bits that the user can change. With neither analog board's inputs nor outputs,
// the out-of-specification category gives bits 0 to 4, or 0x1F; kAnalogInput1 adds bit 5, which
// makes 0x3F.
std::uint32_t EditableBits(const NamurCategory& category, const DeviceFacts& device)
{
    std::uint32_t bits = 0;
    for (const IndicatorRow& row : category.conditions) {
        // Without the test of the word, bits of other words would pass for mask bits: the menu
        // knob's bit 12 would add 0x1000, which in the failure mask belongs to a motor controller
        // condition.
        if (row.word == kInformationWord && row.fitted(device)) {
            bits |= 1U << row.bit;
        }
    }
    return bits;
}
