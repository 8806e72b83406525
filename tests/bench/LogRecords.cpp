#include "dtm/core/product/ProductLog.h"
#include "dtm/foundation/log/RingLogger.h"
#include "tests/bench/Measure.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr int kRecords = 100'000;
constexpr int kRounds = 5;

/// Records per second of one round into a ring of the product's files, in a folder of its own; the ring turns over a
/// few times on the way.
double MeasureRound(const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CRingLogger logger;
    if (!logger.Configure(BuildLogConfiguration(folder.wstring()))) {
        throw std::runtime_error("The log could not be configured");
    }
    // As long as a trace of an exchange.
    const std::wstring location = L"CCommunicationService::ExecuteReadCommand (..\\..\\..\\DeviceModel\\"
                                  L"CommunicationService:120)";
    const std::wstring details(120, L'.');
    const double time = TimeOf([&] {
        for (int record = 0; record < kRecords; ++record) {
            logger.Log(LogLevel::LibraryTrace, L"DeviceModel", location, L"Record " + std::to_wstring(record), details);
        }
    });
    return kRecords / (time / 1000);
}

} // namespace

double LogRecordsPerSecond()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"bench-log";
    std::vector<double> rates;
    for (int round = 0; round < kRounds; ++round) {
        rates.push_back(MeasureRound(folder));
    }
    std::filesystem::remove_all(folder);
    std::fprintf(stderr, "   %d records in each of %d rounds:", kRecords, kRounds);
    for (const double rate : rates) {
        std::fprintf(stderr, " %.0f", rate);
    }
    std::fputs(" a second\n", stderr);
    return Median(std::move(rates));
}
