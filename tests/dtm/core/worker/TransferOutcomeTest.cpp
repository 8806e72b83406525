/*
 * Checks which status texts an upload and a download announce for each way a transfer can end,
 * given by whether it threw, had the lock, succeeded or was cancelled.
 */
#include "dtm/core/worker/TransferOutcome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// What the views hear of a transfer, in order, and "" where they hear nothing.
struct Heard {
    std::wstring first;
    std::wstring lastOfUpload;
    std::wstring lastOfDownload;
};

Heard HeardOf(const TransferOutcome& outcome)
{
    // The last status of an upload is no optional, so an upload has one for every outcome; a
    // download may end without one.
    return {std::wstring(outcome.FirstStatus().value_or(L"")), std::wstring(outcome.LastUploadStatus()),
            std::wstring(outcome.LastDownloadStatus().value_or(L""))};
}

TEST(TransferOutcome, EachEndIsHeardOnceExceptThatOfAnUploadThatThrew)
{
    // Flags that are not named are false. A transfer that threw reports "Error" at once, so the
    // download stays silent at its end, while the upload says it again. Without the lock and
    // without an exception, only the upload reports anything.
    const struct {
        const char* end;
        TransferOutcome outcome;
        Heard heard;
    } cases[] = {
        {"done", {.locked = true, .succeeded = true}, {L"", L"Success", L"Success"}},
        {"failed", {.locked = true}, {L"", L"Error", L"Error"}},
        {"cancelled", {.locked = true, .cancelled = true}, {L"", L"Canceled", L"Canceled"}},
        {"without the lock", {}, {L"", L"Error", L""}},
        {"thrown", {.threw = true, .locked = true}, {L"Error", L"Error", L""}},
        {"thrown before the lock", {.threw = true}, {L"Error", L"Error", L""}},
    };
    for (const auto& [end, outcome, heard] : cases) {
        const Heard actual = HeardOf(outcome);
        EXPECT_EQ(actual.first, heard.first) << end;
        EXPECT_EQ(actual.lastOfUpload, heard.lastOfUpload) << end;
        EXPECT_EQ(actual.lastOfDownload, heard.lastOfDownload) << end;
    }
}

} // namespace
