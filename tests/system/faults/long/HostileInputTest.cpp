// Damaged input from the frame and from the bus: a clean refusal or a clean load.
#include "platform/text/Encoding.h"
#include "rig/frame/ProjectStream.h"
#include "tests/support/Mutator.h"
#include "tests/support/TimeLimit.h"
#include "tests/system/core/CoreTest.h"

#include <cstring>

namespace {

constexpr std::wstring_view kBmcp = L"//MasterSlaveBus/@busMasterConfigurationPart";
constexpr unsigned kSeeds = 4;

/// The parameter is the seed. Each test takes its share of the inputs.
class HostileInput : public CoreTest, public testing::WithParamInterface<unsigned> {
protected:
    HostileInput() { SetTimeLimit(std::chrono::minutes(10)); }

    /// `feed` makes one input, and answers whether it was taken. Both outcomes must occur, or the test proves nothing.
    void Feed(unsigned inputsOfAllSeeds, const std::function<bool()>& feed)
    {
        const unsigned inputs = inputsOfAllSeeds / kSeeds;
        unsigned taken = 0;
        for (unsigned input = 0; input < inputs && !HasFailure(); ++input) {
            SCOPED_TRACE("input " + std::to_string(input));
            EXPECT_NO_THROW(taken += feed());
            frame->Calls().Clear();
            bus->Requests().Clear();
        }
        EXPECT_GT(taken, inputs / 20);
        EXPECT_LT(taken, inputs - inputs / 20);
    }

    /// A project with something in each of its sections.
    rig::Bytes Project()
    {
        const rig::Device& device = Start(Stage::CommunicationSet);
        device.Upload(L"up-1");
        frame->Calls().Await("OnUploadFinished up-1 true");
        Settle(device);
        return device.Save();
    }

    static bool Offer(const rig::Device& device, const rig::Bytes& project)
    {
        const HRESULT result = device.Dtm().As<IPersistStreamInit>()->Load(rig::MakeStream(project).Get());
        EXPECT_TRUE(result == S_OK || result == E_FAIL) << std::hex << result;
        return result == S_OK;
    }

    /// Takes a DTM that has loaded a project through what a frame does with it next.
    void ExpectToWork(rig::Device& device) const
    {
        EXPECT_TRUE(Ask(device.Dtm(), &IDtm::Environment, device.SystemTag(), frame.Get()));
        device.Config();
        device.Parameters();
        device.Info(L"dataSetState");
        for (const ULONG id : {46, 64, 77, 80}) {
            device.Describe(ViewType::Offline, id);
        }
        device.Save();
        device.Close();
    }

    /// What the DTM has taken it must be able to store and to load again.
    void ExpectToSurviveTheProject(const rig::Device& device) const
    {
        rig::Device restored(frame, L"Restored");
        restored.Load(device.Save());
        restored.Config();
        for (const std::wstring_view path : {kBmcp, {L"//DtmDevice/@fdt:tag"}, {L"//MasterSlaveBus/@busAddress"}}) {
            EXPECT_EQ(restored.Parameters().ValueAt(path), device.Parameters().ValueAt(path));
        }
        restored.Close();
    }

    /// Offers what `damage` makes of the parameter document.
    void FeedParameters(unsigned inputs, const std::function<std::wstring(const xml::Document&)>& damage)
    {
        const rig::Device& device = Start(Stage::Configured);
        device.Save();
        const std::wstring sound = device.Parameters().Xml();
        const auto current = [&] { return Ask(device.Dtm(), &IDtmParameter::GetParameters, L"FDT"); };
        std::wstring before = current();
        Feed(inputs, [&] {
            const std::wstring offered = damage(xml::Document::Parse(sound));
            const bool taken = Ask(device.Dtm(), &IDtmParameter::SetParameters, L"FDT", offered);
            const bool changed = std::exchange(before, current()) != before;
            EXPECT_TRUE(taken || !changed) << text::ToUtf8(offered);
            if (changed && random.OneIn(8)) {
                ExpectToSurviveTheProject(device);
            }
            return taken;
        });
    }

    /// Damages one of the documents in a project, and corrects the length before it.
    std::string WithDamagedDocument(std::string project)
    {
        std::vector<std::pair<std::size_t, std::uint32_t>> documents;
        for (std::size_t at = sizeof(std::uint32_t); at < project.size(); ++at) {
            std::uint32_t size = 0;
            std::memcpy(&size, &project[at - sizeof size], sizeof size);
            if (project[at] == '<' && size > 0 && size <= project.size() - at && project[at + size - 2] != '<') {
                documents.emplace_back(at, size);
                at += size;
            }
        }
        const auto [at, size] = random.Among(documents);
        std::wstring document(size / sizeof(wchar_t), L'\0');
        std::memcpy(document.data(), &project[at], size);
        document = mutator.Text(document);

        const auto newSize = static_cast<std::uint32_t>(document.size() * sizeof(wchar_t));
        std::memcpy(&project[at - sizeof newSize], &newSize, sizeof newSize);
        return project.replace(at, size, reinterpret_cast<const char*>(document.data()), newSize);
    }

    /// Damages the document of a response, or only the data in it.
    std::wstring Damaged(const std::wstring& response)
    {
        const xml::Document document = xml::Document::Parse(response);
        const std::wstring data = document.ValueAt(L"//@byteArray");
        if (data.empty() || !random.OneIn(3)) {
            return mutator.Text(response.substr(response.find(L"<FDT")));
        }
        document.SetValueAt(L"//@byteArray", mutator.Digits(data));
        return document.Xml();
    }

    void DamageResponse(std::string pattern)
    {
        bus->Rewrite(std::move(pattern), [this](const std::wstring& response) { return Damaged(response); });
    }

    Random random{GetParam()};
    Mutator mutator{GetParam()};
};

TEST_P(HostileInput, AProjectThatIsCutShortIsRefused)
{
    const rig::Bytes project = Project();
    rig::Device& device = Start(Stage::Created);
    for (std::size_t length = GetParam(); length < project.size() && !HasFailure(); length += kSeeds) {
        EXPECT_FALSE(Offer(device, {project.begin(), project.begin() + length})) << length << " of " << project.size();
    }
    ASSERT_TRUE(Offer(device, project));
    ExpectToWork(device);
}

TEST_P(HostileInput, Projects)
{
    const rig::Bytes bytes = Project();
    const std::string sound(bytes.begin(), bytes.end());
    Feed(1000, [&] {
        constexpr std::size_t kHeaderSize = 90;
        const std::string project = random.OneIn(4)
                                        ? mutator.Binary(sound, random.OneIn(2) ? kHeaderSize : sound.size())
                                        : WithDamagedDocument(sound);
        rig::Device device(frame, L"Damaged");
        const bool taken = Offer(device, {project.begin(), project.end()});
        if (taken) {
            ExpectToWork(device);
        }
        return taken;
    });
}

TEST_P(HostileInput, ParameterDocuments)
{
    FeedParameters(800, [&](const xml::Document& document) {
        // Most of the document lists channels and variables, which the DTM does not read.
        const xml::Node target = document.Select(random.OneIn(2) ? L"//BusInformation" : L"/*");
        std::wstring whole = document.Root().Xml();
        const std::size_t start = whole.find(L'<' + target.Name());
        const std::size_t length = whole.find(L"</" + target.Name()) - start;
        return whole.replace(start, length, mutator.Text(whole.substr(start, length)));
    });
}

TEST_P(HostileInput, BusMasterConfigurationParts)
{
    FeedParameters(200, [&](const xml::Document& document) {
        document.SetValueAt(kBmcp, mutator.Digits(document.ValueAt(kBmcp)));
        return document.Xml();
    });
}

TEST_P(HostileInput, ResponsesToReadsAndWrites)
{
    // Numbers, enumerations, bit fields and texts, alone in their records and together.
    constexpr ULONG kRead[] = {3, 9, 10, 16, 24, 26, 28, 42, 49, 64, 79, 80, 157, 158};
    constexpr ULONG kWritten = 80;
    rig::Device& device = Start(Stage::Online);
    auto& heard = Listen(device).Notifications();
    Settle(device);
    bus->Requests().Clear();

    Feed(1000, [&] {
        const bool writes = random.OneIn(6);
        const ULONG id = writes ? kWritten : random.Among(kRead);
        heard.Clear();
        DamageResponse(writes ? "write" : "read");
        device.Session(ViewType::Online, writes ? SessionCommand::Write : SessionCommand::Read, std::to_wstring(id));
        heard.Await("1 <DTMInfo isCommunicating='0' />");
        // After a write that failed on its way the next one reads the record first, in an exchange of its own.
        if (writes) {
            Settle(device);
        }

        const bool failed =
            frame->Calls().Count("OnErrorMessage") > 0 || (!writes && heard.Count("100 " + std::to_string(id)) == 0);
        if (failed) {
            heard.Await("550");
            // Until every control has had the error, the DTM drops the writes that views ask for.
            Settle(device);
        }
        device.Describe(ViewType::Online, id);
        return !failed;
    });
    ExpectToSurviveTheProject(device);
}

TEST_P(HostileInput, ResponsesFromConnectToDisconnect)
{
    rig::Device& device = Start(Stage::CommunicationSet);
    Feed(80, [&] {
        constexpr const char* kExchanges[] = {"connect", "connect", "read 33", "read 52", "read 35", "disconnect"};
        DamageResponse(random.Among(kExchanges));
        device.Upload(L"up-1");
        const bool taken = frame->Calls().Await("OnUploadFinished").Text().ends_with("true");
        device.Describe(ViewType::Offline, 46);
        Settle(device);
        device.ReleaseCommunication();
        // A DTM cannot end a connection whose reference it was not told.
        bus->AbortConnections();
        bus->Recover();
        device.SetCommunication(bus.Get());
        return taken;
    });
    ExpectToSurviveTheProject(device);
}

INSTANTIATE_TEST_SUITE_P(Seed, HostileInput, testing::Range(0u, kSeeds));

} // namespace
