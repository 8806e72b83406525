#include "ui/views/advanced/console/CommandConsole.h"

#include "platform/com/Guard.h"
#include "platform/window/DeviceContext.h"
#include "ui/shell/support/LocalNumbers.h"
#include "ui/views/advanced/console/ConsoleObject.h"
#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/widgets/Panel.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

enum Control {
    kProcessCommand = 315,
    kObjectId = 387,
    kOptions = 388,
    kDataCount = 389,
    kData = 390,
    kResponseStatus = 391,
    kResponseCount = 392,
    kListing = 394,
    kRequestPanel = 395,
    kResponsePanel = 396,
    kObjectIdLabel = 397,
    kOptionsLabel = 398,
    kDataCountLabel = 399,
    kDataLabel = 400,
    kResponseStatusLabel = 401,
    kResponseCountLabel = 402,
    kListingLabel = 403,
};

constexpr int kObjectBits = 12;
/// Ticks that the console waits for a read of the status or of a response part that it has asked for, before it asks
/// again: another view may have had it dropped. Also those that it waits for news of a write, before it reads behind
/// it.
constexpr int kTicksBeforeAskingAgain = 4;
/// Reads asked for one after the other that tell, once they have come, that a write queued before the first has been
/// run or dropped: the DTM runs its writes ahead of the reads in its queue, but the first may have been taken into a
/// read that was on the bus already.
constexpr int kReadsBehindAWrite = 2;
/// What those reads ask for.
constexpr Param::Id kReadBehindAWrite[] = {CStatusBanner::kLastParameter};
/// The count and the parts of a response, in the order in which they are read. No object that the console knows
/// reaches into the last part.
constexpr Param::Id kResponseReads[] = {Param::kAdResponseDataCount, Param::kAdResponseData[0],
                                        Param::kAdResponseData[1],   Param::kAdResponseData[2],
                                        Param::kAdResponseData[3],   Param::kAdResponseData[4]};

constexpr win::Box kRequest = Page::Top(Page::kContent, CPanel::HeightFor(2));
constexpr win::Box kResponse = Page::Below(kRequest);
constexpr win::Box kListingBox = Page::Below(Page::Row(kResponse, 2), CPanel::ContentOf(kResponse));

constexpr int kLabelWidth = 160;

constexpr win::Box Label(const win::Box& panel, int row, int column = 0)
{
    return Page::Cell(Page::Column(Page::Row(panel, row), column, 2), 0, kLabelWidth);
}

constexpr win::Box Entry(int row, int column)
{
    return Page::Cell(Label(kRequest, row, column), kLabelWidth, 140);
}

constexpr win::Box Readout(int row)
{
    return Page::Cell(Label(kResponse, row), kLabelWidth, 400);
}

constexpr ItemRow kRequestItems[] = {
    {kObjectIdLabel, win::kind::kLabel, Label(kRequest, 0, 0), L"IDC_STATIC_CMD_OBJ_ID"},
    {kObjectId, win::kind::kEdit, Entry(0, 0), L"", L"IDC_ACTIVE_CMD_OBJ_ID_TIP"},
    {kOptionsLabel, win::kind::kLabel, Label(kRequest, 0, 1), L"IDC_STATIC_CMD_OPTIONS"},
    {kOptions, win::kind::kEdit, Entry(0, 1), L"", L"IDC_ACTIVE_CMD_OPTIONS_TIP"},
    {kDataCountLabel, win::kind::kLabel, Label(kRequest, 1, 0), L"IDC_STATIC_CMD_DATA_COUNT"},
    {kDataCount, win::kind::kEdit, Entry(1, 0), L"", L"IDC_ACTIVE_CMD_DATA_COUNT_TIP"},
    {kDataLabel, win::kind::kLabel, Label(kRequest, 1, 1), L"IDC_STATIC_CMD_DATA"},
    {kData, win::kind::kEdit, Entry(1, 1), L"", L"IDC_ACTIVE_CMD_DATA_TIP"},
};

constexpr ItemRow kResponseItems[] = {
    {kResponseStatusLabel, win::kind::kLabel, Label(kResponse, 0), L"IDC_STATIC_CMD_RESPONSE_STATUS"},
    {kResponseStatus, win::kind::kEdit, Readout(0), L"", L"IDC_EDIT_CMD_RESP_STATUS_TIP"},
    {kResponseCountLabel, win::kind::kLabel, Label(kResponse, 1), L"IDC_STATIC_CMD_RESP_DATA_CNT"},
    {kResponseCount, win::kind::kEdit, Readout(1), L"", L"IDC_EDIT_RESP_DATA_COUNT_TIP"},
    {kListingLabel, win::kind::kLabel, Label(kResponse, 2), L"IDC_STATIC_CMD_RESP_DATA"},
    {kListing, win::kind::kListBox.With(LBS_SORT | WS_HSCROLL), kListingBox, L"", L"IDC_LIST_CMD_RESP_DATA_TIP"},
};

/// Whose write the DTM announces in the text of a ValueWritten: what follows the id and the value, if anything.
std::wstring_view WriterOf(std::wstring_view announced)
{
    const std::size_t value = announced.find(L' ');
    const std::size_t writer = value == std::wstring_view::npos ? value : announced.find(L' ', value + 1);
    return writer == std::wstring_view::npos ? std::wstring_view() : announced.substr(writer + 1);
}

/// How the DTM announces a write of the value by the writer.
std::wstring Announcement(Param::Id id, std::uint32_t value, std::wstring_view writer)
{
    return text::ToString(id) + L' ' + text::ToString(value) + L' ' + std::wstring(writer);
}

/// The number typed into a field of the request. An empty field counts as 0; any other text that is no whole number
/// that fits sends nothing.
std::optional<std::uint16_t> RequestNumber(const win::WindowHandle& field)
{
    const std::wstring typed = field.Text();
    return typed.empty() ? 0 : TextToUShort(typed);
}

} // namespace

// The page has no title; the status area names it all the same.
Cad_dop::Cad_dop(CGlobalSupport& support)
    : CPolledView(support, {.key = L"", .statusKey = L"Command Console"}, {.keepsCountdown = true})
{
}

void Cad_dop::Activate()
{
    m_stage = Stage::Idle;
    CPolledView::Activate();
}

void Cad_dop::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    // Before the polling cycle goes on with the command, which looks at the status; and a value that cannot be read
    // must not keep the cycle from hearing of it.
    if (kind == NotificationKind::ValueSet) {
        com::Guard([&] { OnValue(text); });
    } else if (kind == NotificationKind::ValueWritten) {
        if (const auto id = text::TryParseInteger<Param::Id>(text.substr(0, text.find(L' ')))) {
            OnWriteNews(*id, text);
        }
    }
    CPolledView::OnDataNotification(kind, text);
}

void Cad_dop::OnOwnWriteDropped(Param::Id id)
{
    if (id == Param::kAdRequestCode) {
        OnRequestNews(RequestState::TakenBack);
    } else if (Heard(id)) {
        // The request, if the DTM writes it, carries the data that the device had.
        m_dataDropped = true;
    }
}

void Cad_dop::OnCommunicationError()
{
    // The DTM has dropped or failed every write of the console's that it had in its queue, and announces none of them
    // written; a drop that it announces after the error finds nothing left to take.
    m_writesInQueue.clear();
}

void Cad_dop::OnWriteNews(Param::Id id, const std::wstring& text)
{
    // The DTM announces the value that it held after the write, which is the newest that any window set, and the name
    // of the window that asked for it.
    const bool own = IsOwnWriter(WriterOf(text));
    if (id == Param::kAdRequestData || id == Param::kAdRequestDataCount) {
        OnDataNews(id, text, own);
    } else if (id == Param::kAdRequestCode && own) {
        m_dataAnnounced.clear();
        OnRequestNews(text != m_requestWritten ? RequestState::Superseded
                      : m_dataDropped          ? RequestState::DataTakenBack
                      : m_dataReplaced         ? RequestState::DataReplaced
                                               : RequestState::Written);
    } else if (id == Param::kAdRequestCode && m_request == RequestState::Written) {
        // Another window's request after this one: the device answers that one now. One before it, however late its
        // news comes, tells nothing of it.
        m_request = RequestState::Superseded;
    }
}

void Cad_dop::OnDataNews(Param::Id id, const std::wstring& text, bool own)
{
    if (own) {
        if (!Heard(id)) {
            return;
        }
        m_dataReplaced |= text != (id == Param::kAdRequestData ? m_dataWritten : m_countWritten);
        m_dataAnnounced.push_back(id);
    } else if (std::ranges::find(m_dataAnnounced, id) != m_dataAnnounced.end()) {
        // After the console's write of the same word, and before its request.
        m_dataReplaced = true;
    }
}

void Cad_dop::OnRequestNews(RequestState news)
{
    if (Heard(Param::kAdRequestCode) && m_request == RequestState::Queued) {
        m_request = news;
    }
}

bool Cad_dop::Heard(Param::Id id)
{
    return std::erase(m_writesInQueue, id) > 0;
}

void Cad_dop::EndIfTheRequestIsLost() const
{
    constexpr std::pair<RequestState, const wchar_t*> kWhy[] = {
        {RequestState::Superseded, L"CMD_REQUEST_SUPERSEDED"},
        {RequestState::TakenBack, L"CMD_REQUEST_TAKEN_BACK"},
        {RequestState::Unheard, L"CMD_REQUEST_UNHEARD"},
        {RequestState::DataReplaced, L"CMD_REQUEST_DATA_REPLACED"},
        {RequestState::DataTakenBack, L"CMD_REQUEST_DATA_TAKEN_BACK"},
    };
    if (const auto* const lost = std::ranges::find(kWhy, m_request, &std::pair<RequestState, const wchar_t*>::first);
        lost != std::end(kWhy)) {
        Support().ShowError(lost->second);
        throw std::runtime_error("The request was not answered as it was given");
    }
}

void Cad_dop::OnValue(const std::wstring& text)
{
    const auto id = text::TryParseInteger<Param::Id>(text);
    if (id) {
        std::erase(m_readsAwaited, *id);
    }
    // The DTM announces the values in the order in which it has read them, and the request among them once it has
    // written it: a status that comes before that tells of a command before, whoever asked for it.
    if (id == Param::kAdResponseStatus && m_request == RequestState::Written) {
        m_statusCame = true;
        if (const std::uint16_t status = Support().GetNumericValueU16(*id);
            ConsoleObject::IsOfInterest(status, m_object)) {
            m_responseStatus = status;
            Item(kResponseStatus).SetText(L"PARAMETER_AD_RESP_STATUS_INDEX:" + text::ToString(status));
        }
    } else if (id == Param::kAdResponseDataCount) {
        Item(kResponseCount).SetText(L"PARAMETER_AD_RESP_DATA_COUNT_INDEX:" + Support().GetNumericValueText(*id));
    }
}

void Cad_dop::Build()
{
    AddPanel(kRequest, L"IDC_STATIC_CMD_REQUEST", kRequestPanel);
    AddItems(kRequestItems);
    AddPanel(kResponse, L"IDC_STATIC_CMD_RESPONSE", kResponsePanel);
    AddItems(kResponseItems);
    AddActionButtons(
        {{kProcessCommand, L"IDC_ACTIVE_BUTTON_PROCESS_COMMAND", L"ApplyAllTip", [this] { OnProcessCommand(); }}});
}

void Cad_dop::OnProcessCommand()
{
    Item(kResponseStatus).SetText({});
    Item(kResponseCount).SetText({});
    // No status that comes from now on tells of this command until the DTM has written its request.
    m_request = RequestState::Unsent;
    m_responseStatus.reset();
    m_stage = Stage::Request;
    Start(ProcessCommand());
}

PollTask Cad_dop::Idle()
{
    // A command that an error cut short goes on once all is read again.
    if (m_stage != Stage::Idle) {
        co_await ProcessCommand();
    }
    for (;;) {
        if (CountDownToBanner()) {
            co_await ReadStatusParameters();
        } else {
            co_await Turn();
        }
    }
}

PollTask Cad_dop::ReadStatusParameters()
{
    // There is no banner to show them, but these reads reveal a connection that has been lost. Nothing waits for them
    // to come: another view may have had them dropped, and the command and its waits go on meanwhile.
    const auto request = [this](Param::Id id) { return Support().RequestRead(id); };
    do {
        co_await Turn();
    } while (!std::ranges::all_of(Banner().StatusParameters(), request));
}

PollTask Cad_dop::ReadAll()
{
    // A request that the DTM has not announced written before the error is not taken for written after it, and the
    // status may still tell of the command before: the command ends with a word of why, and the user sends it again.
    // One that it has announced is answered as if nothing had failed.
    if (m_stage == Stage::Request) {
        if (m_request == RequestState::Written) {
            m_stage = Stage::Response;
        } else {
            // A request that the DTM had in its queue may have failed on its way to the device; one that it had not
            // has not reached it.
            Support().ShowError(m_request == RequestState::Queued ? L"CMD_REQUEST_UNHEARD" : L"CMD_REQUEST_TAKEN_BACK");
            m_stage = Stage::Idle;
        }
    }
    return {};
}

PollTask Cad_dop::ProcessCommand()
{
    try {
        // The request may do anything to the actuator, so it is sent only once, however often the rest is tried.
        if (m_stage == Stage::Request) {
            co_await WriteRequest();
            m_stage = Stage::Response;
        }
        co_await ReadResponse();
        ShowResponse();
    } catch (const std::exception&) {
        // A request that was not typed as numbers or that the DTM refuses, or a response that makes no sense: no
        // response is shown, and the next command can be given.
    }
    m_stage = Stage::Idle;
    co_await Idle();
}

PollTask Cad_dop::WriteRequest()
{
    // The user may go on typing, and must not end up with a mixture of two commands.
    const std::optional<std::uint16_t> count = RequestNumber(Item(kDataCount));
    const std::optional<std::uint16_t> data = RequestNumber(Item(kData));
    const std::optional<std::uint16_t> options = RequestNumber(Item(kOptions));
    const std::optional<std::uint16_t> objectId = RequestNumber(Item(kObjectId));
    if (!count || !data || !options || !objectId) {
        throw std::invalid_argument("The request is not a number");
    }
    const ConsoleObject* const object = ConsoleObject::Find(Item(kObjectId).Text());

    // Those of a command given up before this one go first.
    co_await AwaitTheWritesInQueue();
    const std::uint32_t word = std::uint32_t{*options} << kObjectBits | *objectId;
    const std::wstring& writer = Support().Requester();
    m_countWritten = Announcement(Param::kAdRequestDataCount, *count, writer);
    m_dataWritten = Announcement(Param::kAdRequestData, *data, writer);
    m_requestWritten = Announcement(Param::kAdRequestCode, word, writer);
    m_dataAnnounced.clear();
    m_dataReplaced = false;
    m_dataDropped = false;
    co_await QueueOwnWrite(Param::kAdRequestDataCount, *count);
    co_await QueueOwnWrite(Param::kAdRequestData, *data);
    // The request's tick, by which the DTM may have said that it dropped the data.
    co_await NextTick();
    if (m_dataDropped) {
        // Not without its data: the device has not had the request.
        m_request = RequestState::TakenBack;
        EndIfTheRequestIsLost();
    }
    co_await QueueOwnWrite(Param::kAdRequestCode, word);
    m_request = RequestState::Queued;
    if (object) {
        m_object = object;
    }
    // The DTM writes it ahead of the reads that wait in its queue, but a read of the status that is under way, or that
    // has ended while its news waits behind another control's, still tells of the command before.
    co_await AwaitTheWritesInQueue();
    EndIfTheRequestIsLost();
}

PollTask Cad_dop::QueueOwnWrite(Param::Id id, std::uint32_t value)
{
    try {
        co_await WriteByNameForReading(id, value);
    } catch (const WriteNotTaken&) {
        Support().ShowError(L"CMD_REQUEST_NOT_TAKEN");
        throw;
    } catch (const std::exception&) {
        // The word does not fit, or the DTM refuses it for another reason.
        Support().ShowError(L"CMD_REQUEST_REFUSED");
        throw;
    }
    // From the tick on which it is queued, and not before: another window's write of the word may be announced while
    // the console waits for its turn.
    m_writesInQueue.push_back(id);
}

PollTask Cad_dop::AwaitTheWritesInQueue()
{
    // Without using up the turn of the tick on which the news has come, which the command goes on with. The banner's
    // reads go on meanwhile.
    const auto inQueue = [this] { return !m_writesInQueue.empty(); };
    for (int tick = 0; inQueue() && tick < kTicksBeforeAskingAgain; ++tick) {
        co_await NextTick();
        if (inQueue() && CountDownToBanner()) {
            co_await ReadStatusParameters();
        }
    }
    // The DTM may have dropped them without a word, or said it while the console was not shown.
    for (int read = 0; inQueue() && read < kReadsBehindAWrite; ++read) {
        co_await ReadEach(kReadBehindAWrite);
    }
    // Whether the DTM wrote the request is not known.
    if (Heard(Param::kAdRequestCode) && m_request == RequestState::Queued) {
        m_request = RequestState::Unheard;
    }
    m_writesInQueue.clear();
}

PollTask Cad_dop::ReadResponse()
{
    while (!m_object || m_responseStatus != m_object->readyStatus) {
        EndIfTheRequestIsLost();
        co_await ReadStatus();
    }
    co_await ReadEach(kResponseReads);
    EndIfTheRequestIsLost();
}

PollTask Cad_dop::ReadEach(std::span<const Param::Id> ids)
{
    m_readsAwaited.assign(ids.begin(), ids.end());
    // One a tick, without waiting for the one before: the DTM runs them in their order.
    co_await RequestAwaitedReads();
    // Another view may have had some of them dropped: those are asked for again once a few ticks have brought none.
    do {
        const std::size_t awaited = m_readsAwaited.size();
        co_await AwaitForAFewTicks([&] { return m_readsAwaited.size() < awaited; });
        if (m_readsAwaited.size() == awaited) {
            co_await RequestAwaitedReads();
        }
    } while (!m_readsAwaited.empty());
}

PollTask Cad_dop::RequestAwaitedReads()
{
    for (const Param::Id id : std::vector(m_readsAwaited)) {
        if (std::ranges::find(m_readsAwaited, id) != m_readsAwaited.end()) {
            co_await Request(id);
        }
    }
}

PollTask Cad_dop::ReadStatus()
{
    // Any read of the status that the DTM announces after the request will do, also one that it folds this one into;
    // and one that comes while the console waits for its turn to ask is as good as its own.
    m_statusCame = false;
    co_await Request(Param::kAdResponseStatus);
    co_await AwaitForAFewTicks([&] { return m_statusCame; });
}

PollTask Cad_dop::AwaitForAFewTicks(std::function<bool()> come)
{
    for (int tick = 0; tick < kTicksBeforeAskingAgain && !come(); ++tick) {
        co_await NextTick();
    }
}

PollTask Cad_dop::Request(Param::Id id)
{
    do {
        co_await Turn();
    } while (!Support().RequestRead(id));
}

void Cad_dop::ShowResponse() const
{
    std::vector<std::uint8_t> response;
    while (response.size() < m_object->size) {
        TakeResponsePart(*this, response, m_object->size);
    }
    const auto list = Item<win::ListBox>(kListing);
    for (const std::wstring& line : m_object->List(response)) {
        list.Add(line);
        const LRESULT width = win::MeasureText(line, list.Font()).cx + Theme::kMargin;
        list.Send(LB_SETHORIZONTALEXTENT, std::max(width, list.Send(LB_GETHORIZONTALEXTENT)));
    }
}
