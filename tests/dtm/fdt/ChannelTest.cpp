/*
 * Checks a channel through its COM interfaces: which of them it offers, how it builds, stores and
 * guards its parameter documents, and what it passes on. The fixture places the channel between a
 * fake host, which supplies storage, locks and the user's rights, and a creator, which receives
 * requests and can refuse them. Both keep a log of calls, so a test can tell a refusal by the
 * channel itself, which never reaches the creator, from one by the creator. Make initializes a
 * channel before it gives it an id and a protocol.
 */
#include "dtm/fdt/channel/Channel.h"
#include "dtm/fdt/channel/IChannelCommunicationHandler.h"
#include "dtm/fdt/topology/DTMProxy.h"
#include "dtm/fdt/topology/DtmDeviceList.h"
#include "dtm/ports/ChannelCallbackBase.h"
#include "rig/common/Ask.h"
#include "tests/dtm/support/FakeHost.h"
#include "tests/dtm/support/FrameSchemas.h"
#include "tests/dtm/support/LogWatch.h"
#include "tests/dtm/support/Outline.h"

#include <gmock/gmock.h>

#include <sstream>

using rig::Ask;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Calls = CallLog::Calls;
using Configuration = IChannelConfiguration;

// Wraps the attributes in an element of its own name, so that a stored document can be told from
// the template, whose element is FDTBasicChannel. The fdt prefix is bound here for attributes such
// as fdt:id.
std::wstring Parameters(const std::wstring& attributes)
{
    return L"<FDT xmlns='x-schema:FDTBasicChannelParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
           L"<Own " +
           attributes + L"/></FDT>";
}

/// A child DTM that needs the protocol "P" in the given ways.
class ChildDtm : public com::Object<com::Dual<IDtmParameter, kFdtLibrary>> {
public:
    // Each type becomes one entry under the bus category, and an empty list leaves the category
    // without entries.
    explicit ChildDtm(std::initializer_list<std::wstring> types)
    {
        for (const std::wstring& type : types) {
            m_entries += L"<fdt:CommunicationTypeEntry communicationType='" + type + L"'/>";
        }
    }

    // The category in question comes second and is written "p", so the channel has to search past
    // "other" and ignore case. Detach hands the string to the caller, who frees it.
    STDMETHODIMP GetParameters(BSTR, BSTR* document) override
    {
        *document = com::Bstr(L"<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:DtmDeviceType><fdt:BusCategories>"
                              L"<fdt:BusCategory busCategory='other'/><fdt:BusCategory busCategory='p'>" +
                              m_entries + L"</fdt:BusCategory></fdt:BusCategories></fdt:DtmDeviceType></FDT>")
                        .Detach();
        return S_OK;
    }

    STDMETHODIMP SetParameters(BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    std::wstring m_entries;
};

/// The creator of a channel, which records every request with the cookie, and takes it if it `takes`.
class Creator : public IChannelCommunicationHandler, public CChannelCallbackBase {
public:
    using Text = std::wstring_view;

    bool ConnectRequest(IFdtCommunicationEvents*, Text id, Text, Text, Cookie cookie) override
    {
        return Take(L"Connect", id, cookie);
    }
    bool DisconnectRequest(Text, Text text, Cookie cookie) override { return Take(L"Disconnect", text, cookie); }
    bool TransactionRequest(Text, Text text, Cookie cookie) override { return Take(L"Transaction", text, cookie); }
    bool SubTopologyScanRequest(Text id, Cookie cookie) override { return Take(L"TopologyScan", id, cookie); }
    bool ChannelScanRequest(Text, Text text, Cookie cookie) override { return Take(L"ChannelScan", text, cookie); }
    bool CancelAction(Text id, Cookie cookie) override { return Take(L"Cancel", id, cookie); }
    // An abort has no answer, so it is recorded without the cookie and whatever `takes` says.
    void Abort(Text text, Cookie) override { calls.Record(L"Abort", {text}); }
    bool SequenceBegin(Text text, Cookie cookie) override { return Take(L"Begin", text, cookie); }
    bool SequenceEnd(Text text, Cookie cookie) override { return Take(L"End", text, cookie); }
    bool SequenceStart(Text text, Cookie cookie) override { return Take(L"Start", text, cookie); }

    std::wstring GetChannelParameters(std::wstring_view, std::wstring_view) override { return provided; }
    bool AcceptChannelParameters(std::wstring_view, std::wstring_view, std::wstring_view) override { return accepts; }

    void OnChildChanged(std::wstring_view channelId, CDTMProxy& child, bool added) override
    {
        calls.Record(added ? L"Added" : L"Removed", {channelId, child.GetSystemTag()});
    }

    void SetChildrenAddresses(std::wstring_view, CDtmDeviceList& devices) override
    {
        // Needs at least one device in the list.
        devices.GetDevices().front()->GetElement().SetAttribute(L"address", 3);
    }

    CallLog calls;
    // While this is empty, the channel answers from its own document or from the template.
    std::wstring provided;
    bool accepts = true;
    bool takes = true;

private:
    // The request is recorded before it is answered, so refused ones appear in the log too.
    bool Take(std::wstring_view name, Text text, Cookie cookie)
    {
        calls.Record(name, {text, std::to_wstring(cookie)});
        return takes;
    }
};

class ChannelTest : public testing::Test {
protected:
    com::Ptr<CChannel> Make(std::uint32_t kind, std::wstring_view id)
    {
        const auto made = com::Make<CChannel>();
        // The creator serves both as the handler of requests and as the callback, and 7 is the
        // cookie that comes back with each request.
        made->Initialize(kind, host, &creator, &creator, 7);
        Ask(made, &Configuration::SetChannelId, id);
        Ask(made, &Configuration::AddSupportedProtocol, L"P", L"Protocol");
        return made;
    }

    std::string Get(std::wstring_view protocol)
    {
        const std::wstring text = Ask(channel, &IFdtChannel::GetChannelParameters, L"", protocol);
        // Selects the one element that carries an fdt:id. An empty answer stays empty and is not
        // parsed.
        return text.empty() ? "" : Outline(text, L"/FDT/*[@fdt:id]");
    }

    bool Set(std::wstring_view protocol, const std::wstring& attributes)
    {
        return Ask(channel, &IFdtChannel::SetChannelParameters, L"", protocol, Parameters(attributes));
    }

    FakeHost host;
    Creator creator;
    // Declared last, because Make already uses the host and the creator.
    const com::Ptr<CChannel> channel = Make(ChannelKind::kSubTopology, L"Port");
};

TEST_F(ChannelTest, OffersInterfacesByKind)
{
    const auto offered = [&](std::uint32_t kind) {
        const auto made = Make(kind, L"x");
        return std::vector{!!made.TryAs<IFdtChannel>(),
                           !!made.TryAs<IFdtCommunication>(),
                           !!made.TryAs<IFdtFunctionBlockData>(),
                           !!made.TryAs<IFdtChannelSubTopology>(),
                           !!made.TryAs<IFdtChannelSubTopology2>(),
                           !!made.TryAs<IFdtChannelScan>()};
    };
    // Kind 1 offers everything, kind 2 lacks the three interfaces for sub-topology and scanning,
    // and kind 4 has only the channel interface itself.
    EXPECT_EQ(offered(1), (std::vector{true, true, true, true, true, true}));
    EXPECT_EQ(offered(2), (std::vector{true, true, true, false, false, false}));
    EXPECT_EQ(offered(4), (std::vector{true, false, false, false, false, false}));
    // A class with several dual interfaces can give out only one IDispatch, and here it is that of
    // the configuration.
    EXPECT_EQ(channel.As<IDispatch>().Get(), channel.As<Configuration>().Get());
}

TEST_F(ChannelTest, RefusesUntilItHasAnIdAndAProtocol)
{
    const auto fresh = com::Make<CChannel>();
    com::Bstr text;
    EXPECT_EQ(fresh->GetParameterXML(text.Put()), HRESULT(0x80040210));
    // The missing set-up is reported before the null document is looked at. With a null result
    // pointer it is the other way round: E_POINTER comes first, although this channel has no id
    // either.
    EXPECT_EQ(fresh->SetParameterXML(nullptr), HRESULT(0x80040210));
    EXPECT_EQ(fresh->GetSupportedProtocolsXML(text.Put()), HRESULT(0x80040210));
    EXPECT_EQ(fresh->GetParameterXML(nullptr), E_POINTER);
    EXPECT_EQ(fresh->SetChannelParameters(nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(ChannelTest, HandsOutProtocolsThatTheFramesSchemasRefuseAndLogsEveryRefusal)
{
    FrameSchemas schemas({L"DTMProtocolsSchema"});
    const auto refused = com::Make<CChannel>(schemas);
    refused->Initialize(ChannelKind::kSubTopology, host, &creator, &creator, 7);
    // No id is set here: a protocol is enough for the list of protocols to be handed out.
    Ask(refused, &Configuration::AddSupportedProtocol, L"P", L"Protocol");
    const LogWatch log;

    // Asked twice, because every refusal has to be logged and not just the first. The document is
    // handed out both times.
    for (int call = 0; call < 2; ++call) {
        EXPECT_THAT(Ask(refused, &Configuration::GetSupportedProtocolsXML), HasSubstr(L"busCategoryName"));
    }
    std::vector<std::string> refusals;
    std::istringstream records(log.Text());
    for (std::string record; std::getline(records, record);) {
        // The log may hold other records, so only those that name this method are counted.
        if (record.find("-->CChannel::GetSupportedProtocolsXML (") != record.npos) {
            refusals.push_back(record);
        }
    }
    EXPECT_THAT(refusals, ElementsAre(HasSubstr(";1;"), HasSubstr(";1;")));
}

TEST_F(ChannelTest, KeepsItsIdAndFindsItsStoredTagAgain)
{
    // The id is fixed once set: the path and the document below still say "Port".
    Ask(channel, &Configuration::SetChannelId, L"Other");
    EXPECT_EQ(Ask(channel, &IFdtChannel::GetChannelPath), L"ST1/Port");
    // The protocol is found without regard to case, and a channel without a stored tag shows the
    // default one.
    EXPECT_EQ(Get(L"p"), "FDTBasicChannel fdt:tag=CHANNEL_TAG fdt:id=Port");

    Ask(channel, &Configuration::SetChannelTag, L"Mine");
    EXPECT_EQ(host.persistence.repository.GetItem(L"ChannelProperty::Port::tag").ToText(), L"Mine");
    // The tag is stored under a key that contains the channel's id, so a new channel with the same
    // id finds it again.
    EXPECT_EQ(Ask(Make(ChannelKind::kSubTopology, L"Port"), &Configuration::GetChannelTag), L"Mine");
}

TEST_F(ChannelTest, IsKnownByTheIdThatItsDocumentCarries)
{
    // A document ends a text at its first NUL.
    const auto cut = Make(ChannelKind::kSubTopology, std::wstring(L"Cut\0off", 7));
    // The length 7 keeps the NUL and "off" in the string that is passed in. The id, the path and
    // the storage key must all use the shortened "Cut", or the channel would be stored under
    // another name than its document shows.
    EXPECT_EQ(Ask(cut, &Configuration::GetChannelId), L"Cut");
    EXPECT_EQ(Ask(cut, &IFdtChannel::GetChannelPath), L"ST1/Cut");
    EXPECT_EQ(host.persistence.repository.GetItem(L"ChannelProperty::Cut::tag").ToText(), L"CHANNEL_TAG");
}

TEST_F(ChannelTest, AnswersFromTheCallbackItsOwnDocumentOrTheTemplate)
{
    Ask(channel, &Configuration::SetParameterXML, Parameters(L"fdt:id='x' fdt:tag='T'"));
    // A tag with a slash is refused, and the document accepted before it remains in use.
    EXPECT_EQ(channel->SetParameterXML(com::Bstr(Parameters(L"fdt:id='x' fdt:tag='a/b'")).Get()), HRESULT(0x8004020E));
    // The id 'x' in the document was replaced by the channel's own, while its tag was taken over.
    EXPECT_EQ(Get(L"P"), "Own fdt:id=Port fdt:tag=T");
    // The channel's document belongs to its own protocol. For "Q" the template is filled in, with
    // the same tag.
    EXPECT_EQ(Get(L"Q"), "FDTBasicChannel fdt:tag=T fdt:id=Port");

    // What the creator provides goes before the channel's document and is handed out as it is,
    // even with a foreign id.
    creator.provided = Parameters(L"fdt:id='given'");
    EXPECT_EQ(Get(L"P"), "Own fdt:id=given");
    // This answer of the creator leads to an empty result, not to the channel's own document.
    creator.provided = L"unsupported";
    EXPECT_EQ(Get(L"P"), "");
}

TEST_F(ChannelTest, StoresAndPublishesOnlyAcceptableParameters)
{
    EXPECT_TRUE(Set(L"P", L"fdt:id='Port' fdt:tag='New'"));
    // The right to change is asked before the lock is taken, and the change is published while the
    // lock is still held.
    EXPECT_EQ(host.calls.Take(),
              (Calls{L"MayChangeDataSet()", L"LockDataSet()", L"PublishChangeByFrame()", L"UnlockDataSet()"}));
    // What the channel holds is no change, which an observer may send back too; anything else is refused to one.
    host.user.level = UserLevel::Observer;
    EXPECT_TRUE(Set(L"P", L"fdt:id='Port' fdt:tag='New'"));
    // Equal parameters are noticed before anything is asked of the host, so not even the right to
    // change is checked.
    EXPECT_EQ(host.calls.Take(), Calls{});
    EXPECT_FALSE(Set(L"P", L"fdt:id='Port' fdt:tag='Other'"));
    // The refusal comes before the lock, so there is nothing to unlock.
    EXPECT_EQ(host.calls.Take(), (Calls{L"MayChangeDataSet()", L"SignalError(Channel parameters not accepted)"}));
    host.user.level = UserLevel::PlanningEngineer;

    // Nothing is wrong with these attributes themselves, so where they are refused below, the
    // protocol, the creator or the lock is the reason.
    const std::wstring sound = L"fdt:id='Port' fdt:tag='Refused'";
    const LogWatch log;
    EXPECT_FALSE(Set(L"P", L"fdt:id='Other' fdt:tag='Refused'"));
    EXPECT_THAT(log.Text(), HasSubstr("\"CChannel::ValidateChannelParameters ("));
    EXPECT_FALSE(Set(L"P", L"fdt:id='Port' fdt:tag='a/b'"));
    EXPECT_FALSE(Set(L"P", L"<"));
    EXPECT_FALSE(Set(L"Q", sound));
    creator.accepts = false;
    EXPECT_FALSE(Set(L"P", sound));
    creator.accepts = true;
    // The five refusals are the foreign id, the tag with a slash, the text that is no document,
    // the unsupported protocol and the creator's objection.
    EXPECT_EQ(host.calls.Get(L"SignalError"), Calls(5, L"SignalError(Channel parameters not accepted)"));
    host.calls.Take();
    host.persistence.grantsLock = false;
    EXPECT_FALSE(Set(L"P", sound));
    EXPECT_EQ(host.calls.Get(L"SignalError"), Calls{}) << "the frame refused the lock itself";

    // Each lock that was taken has been given back, on the refused paths as well, and the tag is
    // still that of the only change that was accepted.
    EXPECT_EQ(host.persistence.locks, 0);
    EXPECT_EQ(Ask(channel, &Configuration::GetChannelTag), L"New");
}

TEST_F(ChannelTest, OnlyAProcessChannelCanBeProtected)
{
    const std::wstring assigned = Parameters(L"fdt:id='' fdt:tag='' protectedByChannelAssignment='true'");
    const auto process = Make(ChannelKind::kProcessData, L"Value");
    Ask(process, &Configuration::SetParameterXML, assigned);
    // The same document is accepted by both kinds, but a sub-topology channel ignores the
    // protection in it.
    Ask(channel, &Configuration::SetParameterXML, assigned);

    EXPECT_FALSE(Ask(channel, &Configuration::IsChannelProtected));
    EXPECT_TRUE(Ask(process, &Configuration::IsChannelProtected));
    // Once protected, the channel refuses a further document, even the identical one.
    EXPECT_EQ(process->SetParameterXML(com::Bstr(assigned).Get()), HRESULT(0x80040241));

    // The tag is stored first, and stays when the protection is no flag.
    const auto unclear = Make(ChannelKind::kProcessData, L"Unclear");
    EXPECT_EQ(unclear->SetParameterXML(
                  com::Bstr(Parameters(L"fdt:id='' fdt:tag='T' protectedByChannelAssignment='maybe'")).Get()),
              HRESULT(0x8004020E));
    EXPECT_EQ(Ask(unclear, &Configuration::GetChannelTag), L"T");
    EXPECT_FALSE(Ask(unclear, &Configuration::IsChannelProtected));
}

TEST_F(ChannelTest, FailsQuietlyOnceItsDtmIsGone)
{
    FakeHost otherHost;
    // Detaching goes by host, so the channels of another one keep working.
    CChannelBase::DetachAll(otherHost);
    EXPECT_EQ(Ask(channel, &IFdtChannel::GetChannelPath), L"ST1/Port");

    CChannelBase::DetachAll(host);
    // Whatever needs the host now answers with an empty text or false. The id is held by the
    // channel itself and can still be read.
    EXPECT_EQ(Ask(channel, &IFdtChannel::GetChannelPath), L"");
    EXPECT_FALSE(Set(L"P", L"fdt:id='Port' fdt:tag='New'"));
    EXPECT_FALSE(Ask(channel, &IFdtCommunication::SequenceBegin, L""));
    EXPECT_EQ(Ask(channel, &Configuration::GetChannelId), L"Port");
    // The detached channel must not touch its host any more, not even to report the refused
    // parameters.
    EXPECT_EQ(host.calls.Get(), Calls{});
}

TEST_F(ChannelTest, HandsRequestsOnWithItsCookie)
{
    // The channel refuses a protocol it does not support, so "a" is missing from the creator's
    // log. The next request writes the protocol in lower case and is passed on.
    EXPECT_FALSE(Ask(channel, &IFdtCommunication::ConnectRequest, nullptr, L"a", L"Q", L""));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::ConnectRequest, nullptr, L"b", L"p", L""));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::TransactionRequest, L"", L"c"));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::DisconnectRequest, L"", L"d"));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::SequenceBegin, L"e"));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::SequenceStart, L"f"));
    EXPECT_TRUE(Ask(channel, &IFdtCommunication::SequenceEnd, L"g"));
    EXPECT_TRUE(Ask(channel, &IFdtChannelSubTopology::ScanRequest, L"h"));
    EXPECT_TRUE(Ask(channel, &IFdtChannelScan::ScanRequest, L"", L"i"));
    EXPECT_TRUE(Ask(channel, &IFdtChannelScan::CancelAction, L"j"));
    Ask(channel, &IFdtCommunication::Abort, L"k");
    creator.takes = false;
    // This request does reach the creator, and the creator's refusal becomes the answer.
    EXPECT_FALSE(Ask(channel, &IFdtCommunication::TransactionRequest, L"", L"l"));
    // Starts as true, so that the false below must have been written by the call. The null text
    // reaches the creator as an empty one, logged as "End(, 7)".
    VARIANT_BOOL taken = VARIANT_TRUE;
    EXPECT_EQ(channel->SequenceEnd(nullptr, &taken), S_OK);
    EXPECT_EQ(taken, VARIANT_FALSE);
    // The state is checked before the creator is asked, so "m" never appears in its log.
    host.status.refused = {DTMCondition::TransactionRequest};
    EXPECT_FALSE(Ask(channel, &IFdtCommunication::TransactionRequest, L"", L"m"));

    EXPECT_EQ(creator.calls.Get(), (Calls{L"Connect(b, 7)", L"Transaction(c, 7)", L"Disconnect(d, 7)", L"Begin(e, 7)",
                                          L"Start(f, 7)", L"End(g, 7)", L"TopologyScan(h, 7)", L"ChannelScan(i, 7)",
                                          L"Cancel(j, 7)", L"Abort(k)", L"Transaction(l, 7)", L"End(, 7)"}));
    EXPECT_EQ(Outline(Ask(channel, &IFdtCommunication::GetSupportedProtocols), L"//fdt:BusCategory"),
              "fdt:BusCategory busCategory=P busCategoryName=Protocol ("
              "fdt:CommunicationTypeEntry communicationType=supported)");
    EXPECT_EQ(Outline(Ask(channel, &IFdtFunctionBlockData::GetFBInstanceData, L"")), "FDT");
}

TEST_F(ChannelTest, TakesAChildThatRequiresItsProtocol)
{
    // Every call puts a new child under the same tag, so the cases do not influence each other.
    const auto validate = [&](std::initializer_list<std::wstring> types) {
        host.container.dtms[L"Child"] = com::Make<ChildDtm>(types).As<IUnknown>();
        return Ask(channel, &IFdtChannelSubTopology::ValidateAddChild, L"Child");
    };
    // A child that names no communication type is accepted. Otherwise one "required" entry is
    // enough, wherever it stands, and "supported" alone is not.
    EXPECT_TRUE(validate({}));
    EXPECT_TRUE(validate({L"required"}));
    EXPECT_TRUE(validate({L"supported", L"required"}));
    EXPECT_FALSE(validate({L"supported"}));
    EXPECT_FALSE(Ask(channel, &IFdtChannelSubTopology::ValidateAddChild, L"Nobody"));
    // Four children were obtained and each was released, the refused one too. Nothing is released
    // for "Nobody", who was never obtained.
    EXPECT_EQ(host.calls.Get(L"ReleaseDTMForSystemTag").size(), 4u);

    EXPECT_TRUE(Ask(channel, &IFdtChannelSubTopology::ValidateRemoveChild, L"Child"));
    Ask(channel, &IFdtChannelSubTopology::OnAddChild, L"A");
    Ask(channel, &IFdtChannelSubTopology::OnRemoveChild, L"B");
    // The channel adds its own id to what it passes on, so the creator can tell at which channel
    // the child was added or removed.
    EXPECT_EQ(creator.calls.Get(), (Calls{L"Added(Port, A)", L"Removed(Port, B)"}));

    // The creator changes the parsed list in place, and the address it sets has to appear in the
    // document that is returned.
    EXPECT_EQ(Outline(Ask(channel, &IFdtChannelSubTopology2::SetChildrenAddresses,
                          L"<FDT><DeviceList><Device/></DeviceList></FDT>")),
              "FDT (DeviceList (Device address=3))");
}

} // namespace
