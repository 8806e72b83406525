// Each way in which the bus can misbehave, at each exchange of an upload, a download and a polling view.
#include "platform/text/Encoding.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/support/ViewTest.h"

#include <gmock/gmock.h>

namespace {

using rig::Reply;
using testing::Contains;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// Which exchanges a fault makes fail. With Nothing the DTM must cope and the work succeeds, with
// Reads a connect or a write still goes through.
enum class Harms { Nothing, Reads, Everything };

struct Fault {
    const char* name;
    Reply reply;
    Harms harms;

    // Goes by the start of the exchange's name: Short spoils "read 33", but neither "connect" nor
    // "write 52".
    bool Spoils(std::string_view exchange) const
    {
        return harms == Harms::Everything || (harms == Harms::Reads && exchange.starts_with("read"));
    }
};

// Every test runs once per row. The names become parts of test names, so they must be unique and
// hold only letters, digits and underscores.
constexpr Fault kFaults[] = {
    {"AnswerInsideTheCall", Reply::Inside, Harms::Nothing},
    {"TooLong", Reply::TooLong, Harms::Nothing},
    {"Empty", Reply::Empty, Harms::Reads},
    {"Short", Reply::Short, Harms::Reads},
    {"NotHexadecimal", Reply::NotHexadecimal, Harms::Reads},
    {"ErrorCode", Reply::ErrorCode, Harms::Everything},
    {"CommunicationError", Reply::CommunicationError, Harms::Everything},
    {"NotXml", Reply::NotXml, Harms::Everything},
    {"Abort", Reply::Abort, Harms::Everything},
    {"NoAnswer", Reply::Never, Harms::Everything},
    {"Refusal", Reply::Refuse, Harms::Everything},
    {"FailedCall", Reply::Fail, Harms::Everything},
};

constexpr char kNoDevice[] = "The connected device does not answer, or is not a Kestrovane RV/JW actuator.";
constexpr char kNoCommunication[] = "Communication with the device failed.";
/// A download reads the options that the limits of its values depend on.
constexpr char kNoOptions[] = "The parameter \"Record 38\" could not be read.";

/// Two configurations that differ in every record, and how the DTM describes a parameter of each record.
struct Configuration {
    // Contents of records 52 and 53, one byte for both 48 and 46, and the text at the start of
    // record 35. The first three are hexadecimal.
    const char *torques, *overrides, *unit, *valve;
    const char* described;
};

// The description follows the order of ids in OfflineSet: 0x50 gives 80, the overrides 9, the unit
// byte 0 twice, then the text.
constexpr Configuration kFirst{"504604", "00000009", "00", "First", "80 9 0 0 First"};
constexpr Configuration kSecond{"2D3C04", "00000002", "01", "Other", "45 2 1 1 Other"};

class BusFaults : public ViewTest, public testing::WithParamInterface<Fault> {
protected:
    BusFaults() { SetTimeLimit(std::chrono::minutes(5)); }

    void Configure(const Configuration& configuration)
    {
        actuator.Set(52, rig::Hex(configuration.torques));
        actuator.Set(53, rig::Hex(configuration.overrides));
        actuator.Set(48, rig::Hex(configuration.unit));
        actuator.Set(46, rig::Hex(configuration.unit));
        actuator.Patch(35, 0, rig::Ascii(configuration.valve, 16, '\0'));
    }

    std::vector<rig::Bytes> ConfigurationInActuator() const
    {
        return {actuator.Get(52), actuator.Get(53), actuator.Get(48), actuator.Get(46), actuator.Get(35)};
    }

    // These are ids of parameters, not numbers of records: 46 here yields the text from record 35,
    // while record 46 holds a unit byte.
    static std::string OfflineSet(const rig::Device& of)
    {
        std::wstring values;
        for (const ULONG id : {77, 80, 67, 64, 46}) {
            values += (values.empty() ? L"" : L" ") + of.Describe(ViewType::Offline, id).Value();
        }
        return text::ToUtf8(values);
    }

    /// Ends the connection, so that the next work begins with a connect, and lays the fault for that work.
    void Arm(const char* exchange)
    {
        // Without the abort a live connection would be used again, and a fault laid on "connect"
        // or "read 33" would not be met.
        bus->AbortConnections();
        bus->Requests().Clear();
        bus->Answer(exchange, GetParam().reply);
    }

    /// Whether the DTM reports success. The frame's journal holds this transfer alone.
    bool Transfer(bool (rig::Device::*request)(std::wstring_view) const, const char* event)
    {
        // Every transfer has the id "id-1", so an event left from the one before would be taken
        // for the answer to this one.
        frame->Calls().Clear();
        // The request itself must be accepted even when a fault lies ahead. The failure shows only
        // in the event.
        EXPECT_TRUE((device->*request)(L"id-1"));
        const bool succeeded = frame->Calls().Await(event).Text().ends_with("id-1 true");
        // Settling comes before the count, so that a second, late event is caught too. The lock
        // must be gone after a failure as well as after a success.
        rig::Settler(*device).Settle();
        EXPECT_EQ(frame->Calls().Count(event), 1u);
        EXPECT_EQ(device->Node().locks, 0);
        return succeeded;
    }

    bool Upload() { return Transfer(&rig::Device::Upload, "OnUploadFinished"); }
    bool Download() { return Transfer(&rig::Device::Download, "OnDownloadFinished"); }

    Lines Errors() const
    {
        Lines errors;
        for (const rig::Call& call : frame->Calls().Entries("OnErrorMessage")) {
            errors.push_back(text::ToUtf8(call.arguments.back()));
        }
        return errors;
    }

    // The exchanges that open a connection, before any work on the configuration. A failure here
    // is reported as a missing device, not as failed communication.
    static bool Identifies(std::string_view exchange) { return exchange == "connect" || exchange == "read 33"; }
};

TEST_P(BusFaults, AnUploadTakesAllOrNothing)
{
    device = &Start(Stage::CommunicationSet);
    const Configuration* stored = &kFirst;
    const Configuration* offered = &kSecond;
    Configure(*stored);
    ASSERT_TRUE(Upload());

    for (const char* exchange : {"connect", "read 33", "read 52", "read 53", "read 48", "read 46", "read 35"}) {
        SCOPED_TRACE(exchange);
        // Taken before the faulty upload, to show that a failure leaves the saved project the same
        // byte for byte.
        const rig::Bytes project = device->Save();
        Configure(*offered);
        Arm(exchange);
        if (GetParam().Spoils(exchange)) {
            EXPECT_FALSE(Upload());
            EXPECT_THAT(Errors(), Contains("The upload from the device failed."));
            // Not every kind of spoilt data counts as an error of the communication.
            if (Identifies(exchange) || GetParam().harms == Harms::Everything) {
                EXPECT_THAT(Errors(), Contains(Identifies(exchange) ? kNoDevice : kNoCommunication));
            }
            EXPECT_EQ(OfflineSet(*device), stored->described);
            EXPECT_EQ(device->Save(), project);
        }
        // After a spoilt upload this is the repeat, which must succeed. For a harmless fault it is
        // the first upload, and meets the fault itself.
        EXPECT_TRUE(Upload());
        EXPECT_THAT(Errors(), IsEmpty());
        EXPECT_EQ(OfflineSet(*device), offered->described);
        // The configuration just uploaded is now the stored one. Without the swap the next round
        // would offer what the DTM already holds, and a partial upload would go unnoticed.
        std::swap(stored, offered);
    }
    EXPECT_THAT(actuator.Writes().Texts(), IsEmpty());
}

TEST_P(BusFaults, ADownloadStopsAtTheFaultAndCanBeRepeated)
{
    device = &Start(Stage::CommunicationSet);
    Configure(kFirst);
    const std::vector<rig::Bytes> wanted = ConfigurationInActuator();
    ASSERT_TRUE(Upload());

    // The exchanges in the order of a download, each with the writes that arrive before it. A
    // fault at "write 48" leaves two, those of 52 and 53; the faulty write does not count.
    const std::pair<const char*, std::size_t> writesBefore[] = {
        {"connect", 0},  {"read 33", 0},  {"read 38", 0},  {"write 52", 0},
        {"write 53", 1}, {"write 48", 2}, {"write 46", 3}, {"write 35", 4},
    };
    for (const auto& [exchange, writes] : writesBefore) {
        SCOPED_TRACE(exchange);
        // The actuator is set back to the other configuration, so that every record differs from
        // the project, which keeps the first one throughout.
        Configure(kSecond);
        actuator.Writes().Clear();
        Arm(exchange);
        if (GetParam().Spoils(exchange)) {
            EXPECT_FALSE(Download());
            // The string_view makes this a comparison of text; two plain char pointers would be
            // compared by address.
            EXPECT_THAT(Errors(), Contains(Identifies(exchange)                      ? kNoDevice
                                           : exchange == std::string_view("read 38") ? kNoOptions
                                                                                     : kNoCommunication));
            EXPECT_EQ(actuator.Writes().Count(), writes);
        }
        EXPECT_TRUE(Download());
        EXPECT_THAT(Errors(), IsEmpty());
        EXPECT_EQ(ConfigurationInActuator(), wanted);
        EXPECT_EQ(OfflineSet(*device), kFirst.described);
    }
}

TEST_P(BusFaults, APollingViewAsksOnceAndGoesOn)
{
    constexpr int kStatusAnnunciator = 23;
    constexpr int kOpenedLamp = 214;
    constexpr std::wstring_view kQuestion =
        L"The communication with the actuator has failed.\n\nDo you want to try again?";

    // Yes to the question lets the view try again, which the later rounds rely on. Other dialogs
    // get their default button.
    frame->SetDialogHandler([](const rig::UserMessage& message) {
        return message.buttons == L"buttonsYesNo" ? L"buttonYes" : message.defaultButton;
    });
    rig::Engineer& user = OpenOnline(kStatusAnnunciator);
    const std::string offlineSet = OfflineSet(*device);
    bool opened = false;

    for (const char* exchange :
         {"read 26", "read 29", "read 30", "read 81", "read 82", "read 16", "connect", "read 33"}) {
        SCOPED_TRACE(exchange);
        frame->Calls().Clear();
        bus->Requests().Clear();
        // A polling view with a live connection sends only its reads, so the two identifying
        // exchanges need the connection ended first.
        Identifies(exchange) ? Arm(exchange) : bus->Answer(exchange, GetParam().reply);
        // Waits until the faulty exchange has been requested, so that the change of status below
        // comes after it.
        user.TickUntil([&] { return bus->Requests().Count(exchange) > 0; });

        // The state flips each round, green in the first and dark green in the second, so a lamp
        // that merely kept its old colour cannot pass.
        opened = !opened;
        actuator.SetBits(rig::field::kStatus, rig::status::kOpened, opened ? rig::status::kOpened : 0);
        user.TickUntil([&] { return user.Text(kOpenedLamp) == (opened ? "green" : "dark green"); });
        EXPECT_EQ(std::ranges::count(frame->Dialogs(), kQuestion, &rig::UserMessage::text),
                  GetParam().Spoils(exchange) ? 1 : 0)
            << frame->Calls().Listing();
    }
    EXPECT_EQ(OfflineSet(*device), offlineSet);
    EXPECT_THAT(actuator.Writes().Texts(), IsEmpty());
}

TEST_P(BusFaults, AFailedDisconnectStillReleasesTheCommunication)
{
    device = &Start(Stage::Online);
    bus->Answer("disconnect", GetParam().reply);
    device->ReleaseCommunication();
    // A disconnect that the bus has answered, if with an error code, has ended the connection for the DTM.
    EXPECT_EQ(bus->OpenConnections(), GetParam().reply == Reply::ErrorCode ? 1u : 0u);
    // Clears the connection that the error code left open on the bus, so that the upload below
    // starts afresh for every fault.
    bus->AbortConnections();

    device->SetCommunication(bus.Get());
    EXPECT_TRUE(Upload());
}

INSTANTIATE_TEST_SUITE_P(Each, BusFaults, testing::ValuesIn(kFaults), [](const auto& test) { return test.param.name; });

} // namespace
