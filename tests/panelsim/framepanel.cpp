/*
 * Plays the panel's side of the framed protocol: it takes the PC's bytes, acts on PanelState and
 * sends replies, spoiled where the FaultPlan says so. Receive cuts the bytes into frames; Dispatch
 * finds the request in kCommands, notes its name in command_ and calls the handler. Replies go out
 * through Deliver. Long answers are cut into blocks kept in conversation_, and status frames from
 * the PC move that walk on or repeat a block. While state_.bootLoaderActive is set, bytes and
 * ticks go to the boot loader instead.
 */
#include "tests/panelsim/framepanel.h"

#include <algorithm>
#include <utility>

#include "abi/panelauth.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {

namespace {

// The same value as kFrameStart, so a door request holds a start byte inside its payload; 0x58
// alone does not prove a new frame.
constexpr uint8_t kGroupDoors = 0x58;
// Outside the range of a byte, so no request can carry it. It marks commands whose data byte 2 is
// part of an address or count, which Find must not compare.
constexpr int kNoSub = -1;

// A partial request that sits this long is dropped, so the next frame starts clean.
constexpr auto kFrameGap = std::chrono::milliseconds(500);

constexpr int kCardsPerBlock = 12;    // 108 record bytes, a 120-byte reply
constexpr int kDoorLogPerBlock = 24;  // 240 record bytes, a 252-byte reply
constexpr int kExtendedLogPerBlock = 120;
constexpr int kM360LogPerBlock = 10;
constexpr int kDefaultEndByteOffset = 53;  // last byte of the second piece of a gathered reply

constexpr uint8_t kStatusDoorNotEnrolled = 0x01;
constexpr uint8_t kStatusOutOfRange = 0x01;

// A half-byte above 9 is no decimal digit and gives -1, which the range checks in SetTime and
// SetDate refuse: 0x59 is 59, 0x5A is -1.
int FromBcd(uint8_t value) {
    const int high = value >> 4;
    const int low = value & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

uint8_t ToBcd(int value) {
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

// High byte first, so 0x01 0x20 is 288. Bytes past the end read as 0, so handlers that write must
// check the request's size themselves.
int Word(const Frame& f, std::size_t index) {
    return (f.DataAt(index) << 8) | f.DataAt(index + 1);
}

// A card slot counts as unused when its first four bytes are all the same filler: 0x00, 0xFF or
// the character '0'. A mix such as 00 00 00 FF is a card in use.
bool IsEmptyCard(const CardRecord& card) {
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{'0'}}) {
        if (std::all_of(card.begin(), card.begin() + 4, [fill](uint8_t b) { return b == fill; })) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The requests of the V-family and M360 command table, as the panel tells them apart.
const FramePanel::CommandEntry FramePanel::kCommands[] = {
    {kKindWrite, 'D', 'K', "keepalive", &FramePanel::KeepAlive},
    {kKindWrite, 'D', 'E', "disconnect", &FramePanel::Disconnect},
    {kKindWrite, 'D', 'A', "authenticate", &FramePanel::Authenticate},
    {kKindWrite, 'D', 'I', "destination", &FramePanel::SetDestination},
    {kKindRead, 'D', 'V', "identity", &FramePanel::ReadIdentity},
    {kKindRead, 'U', '(', "read-time", &FramePanel::ReadTime},
    {kKindRead, 'U', ')', "read-date", &FramePanel::ReadDate},
    {kKindWrite, 'U', '(', "set-time", &FramePanel::SetTime},
    {kKindWrite, 'U', ')', "set-date", &FramePanel::SetDate},
    {kKindRead, 'S', 'A', "read-away", &FramePanel::ReadPartitions},
    {kKindRead, 'S', 'S', "read-stay", &FramePanel::ReadPartitions},
    {kKindWrite, 'A', 'a', "disarm", &FramePanel::ArmPartitions},
    {kKindWrite, 'A', 'S', "stay-arm", &FramePanel::ArmPartitions},
    {kKindWrite, 'A', 'A', "away-arm", &FramePanel::ArmPartitions},
    {kKindRead, 'Q', 'B', "read-bypassed", &FramePanel::ReadZones},
    {kKindRead, 'Q', 'V', "read-violated", &FramePanel::ReadZones},
    {kKindRead, 'Q', 'T', "read-tampered", &FramePanel::ReadZones},
    {kKindWrite, 'Q', 'B', "set-bypassed", &FramePanel::SetBypassed},
    {kKindRead, 'E', kNoSub, "eeprom-read", &FramePanel::EepromRead},
    {kKindRead, 'G', kNoSub, "eeprom-extended-read", &FramePanel::EepromExtendedRead},
    {kKindWrite, 'R', kNoSub, "eeprom-write", &FramePanel::EepromWrite},
    {kKindWrite, 'L', kNoSub, "eeprom-extended-write", &FramePanel::EepromExtendedWrite},
    {kKindRead, 'L', kNoSub, "eventlog-read", &FramePanel::EventLogRead},
    {kKindRead, 'C', kNoSub, "eventlog-extended-read", &FramePanel::EventLogExtendedRead},
    {kKindWrite, kGroupDoors, 'D', "cards-delete", &FramePanel::CardsDelete},
    {kKindWrite, kGroupDoors, 'A', "card-add", &FramePanel::CardAdd},
    {kKindRead, kGroupDoors, 'C', "cards-read", &FramePanel::CardsRead},
    {kKindRead, kGroupDoors, 'T', "doorlog-read", &FramePanel::DoorLogRead},
    {kKindWrite, 'B', 'R', "remotes-write", &FramePanel::RemotesWrite},
    {kKindRead, 'B', 'R', "remotes-read", &FramePanel::RemotesRead},
};

FramePanel::FramePanel(PanelState& state, FaultPlan& faults, platform::Clock& clock)
    : state_(state), faults_(faults), clock_(clock), bootLoader_(state, clock) {}

// The first match wins, so a new entry must not share its kind and group with one marked kNoSub.
// Data byte 1 is not compared here.
const FramePanel::CommandEntry* FramePanel::Find(const Frame& request) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.kind == request.kind && entry.group == request.DataAt(0) &&
            (entry.sub == kNoSub || entry.sub == request.DataAt(2))) {
            return &entry;
        }
    }
    return nullptr;
}

// Drops what belongs to the broken-off talk. A reply held by a Late fault would otherwise come out
// before the first answer after the restart.
void FramePanel::Restart() {
    reader_.Reset();
    conversation_.reset();
    held_.clear();
    bootLoader_.Restart();
    state_.authenticated = false;
}

void FramePanel::Receive(std::span<const uint8_t> bytes, LineOutput& out) {
    if (state_.bootLoaderActive) {
        bootLoader_.Receive(bytes, out);
        return;
    }
    lastByte_ = clock_.Now();
    // The reader's count runs on over its lifetime, so the difference is added; adding the total
    // would count old rejections again with each call.
    const int rejectedBefore = reader_.RejectedFrames();
    for (const Frame& frame : reader_.Feed(bytes)) {
        // An acknowledgement from the PC is a verdict on a block and not a request; it must not
        // reach Dispatch, which would end the walk.
        if (frame.kind == kKindAck) {
            OnBlockStatus(frame, out);
        } else {
            Dispatch(frame, out);
        }
    }
    state_.rejectedFrames += reader_.RejectedFrames() - rejectedBefore;
}

bool FramePanel::AwaitsTime() const {
    return state_.bootLoaderActive ? bootLoader_.AwaitsTime() : reader_.InFrame();
}

void FramePanel::Tick(LineOutput& out) {
    if (state_.bootLoaderActive) {
        bootLoader_.Tick(out);
        return;
    }
    // Counted from the latest Receive and not from the start byte: with bytes at 0 ms and 400 ms,
    // the partial frame is dropped from 900 ms on.
    if (reader_.InFrame() && clock_.Now() - lastByte_ >= kFrameGap) {
        reader_.Reset();
    }
}

void FramePanel::Dispatch(const Frame& request, LineOutput& out) {
    conversation_.reset();  // a new request ends any block walk the PC gave up on
    const CommandEntry* entry = Find(request);
    if (entry == nullptr) {
        return;  // unknown requests go unanswered
    }
    // Set before the call, because Respond, StartConversation and the EEPROM reads use this name
    // for the fault plan.
    command_ = entry->name;
    (this->*entry->handler)(request, out);
}

// sent counts the blocks handed out, so blocks[sent - 1] is the one being judged. With two blocks
// it starts at 1; the first acceptance raises it to 2 and sends blocks[1], the second ends the
// walk. A rejection leaves sent as it is, and other status values are ignored.
void FramePanel::OnBlockStatus(const Frame& status, LineOutput& out) {
    if (!conversation_ || conversation_->sent == 0) {
        return;
    }
    Conversation& c = *conversation_;
    const uint8_t verdict = status.DataAt(0);
    if (verdict == kBlockRejected) {
        // The plan is asked anew for each sending, so a rule with times 1 spoils one and leaves
        // the repeat alone. Deliver gets a copy, which keeps the stored block whole.
        Deliver(faults_.Take(c.command), c.blocks[c.sent - 1], out);
    } else if (verdict == kBlockAccepted) {
        if (c.sent < c.blocks.size()) {
            ++c.sent;
            Deliver(faults_.Take(c.command), c.blocks[c.sent - 1], out);
        } else {
            conversation_.reset();
        }
    }
}

void FramePanel::StartConversation(std::vector<std::vector<uint8_t>> blocks, LineOutput& out) {
    if (blocks.empty()) {
        return;
    }
    conversation_ = Conversation{command_, std::move(blocks), 1};
    Respond(conversation_->blocks.front(), out);
}

void FramePanel::Respond(std::vector<uint8_t> reply, LineOutput& out) {
    Deliver(faults_.Take(command_), std::move(reply), out);
}

void FramePanel::Deliver(const std::optional<FaultAction>& fault, std::vector<uint8_t> reply,
                         LineOutput& out) {
    // Late replies in a row queue up in held_ in their order; the next reply that is not late
    // releases them.
    if (fault && fault->kind == FaultKind::Late) {
        held_.push_back(std::move(reply));
        return;
    }
    // Held replies go out in one write with this one, so they reach the PC together.
    std::vector<uint8_t> late;
    for (const std::vector<uint8_t>& held : held_) {
        late.insert(late.end(), held.begin(), held.end());
    }
    held_.clear();
    // With nothing held and nothing to send it writes nothing, so Silence stays silent, yet it
    // still lets held replies out. It may run once per reply, since late is not emptied
    // afterwards.
    const auto send = [&late, &out](std::span<const uint8_t> bytes) {
        late.insert(late.end(), bytes.begin(), bytes.end());
        if (!late.empty()) {
            out.Send(late);
        }
    };
    if (!fault) {
        send(reply);
        return;
    }
    switch (fault->kind) {
        case FaultKind::Silence:
            send({});
            return;
        case FaultKind::BadCheck:
            reply[reply.size() - 3] ^= 0xFF;
            break;
        case FaultKind::WrongStatus:
            reply = BuildAck(static_cast<uint8_t>(fault->value));
            break;
        case FaultKind::Short: {
            const std::size_t keep =
                fault->value > 0 ? static_cast<std::size_t>(fault->value) : reply.size() / 2;
            reply.resize(std::min(keep, reply.size()));
            break;
        }
        case FaultKind::Foreign: {
            const std::string text = BuildTextFrame("G01");
            reply.assign(text.begin(), text.end());
            break;
        }
        case FaultKind::EndByteInData: {
            const std::size_t at =
                fault->value > 0 ? static_cast<std::size_t>(fault->value) : kDefaultEndByteOffset;
            // Spares the 5 header bytes and the 3 closing bytes: in a 120-byte reply offsets 5 to
            // 116 can change, and a reply too short for the offset goes out untouched. The
            // resealed frame is valid, so a receiver that stops at the first 0x5A cuts it short.
            if (at >= 5 && at + 3 < reply.size()) {
                reply[at] = kFrameEnd;
                ResealFrame(reply);
            }
            break;
        }
        case FaultKind::Delay:
            out.Pause(fault->delay);
            break;
        case FaultKind::DropLine: {
            // A negative value is raised to 0 before the cast, which would turn it into a huge
            // size. The count covers this reply; held ones go out in full before it.
            const std::size_t keep =
                std::min(static_cast<std::size_t>(std::max(fault->value, 0)), reply.size());
            send(std::span(reply).first(keep));
            out.Drop();
            return;
        }
        case FaultKind::Late:
        case FaultKind::OtherAddress:
            break;  // only an EEPROM read can answer for another address; it does so itself
    }
    send(reply);
}

std::vector<uint8_t> FramePanel::DataReply(std::vector<uint8_t> data) const {
    return BuildFrame(kKindRead, 0x01, data);
}

void FramePanel::KeepAlive(const Frame&, LineOutput& out) {
    Respond(BuildAck(kStatusAccepted), out);
}

void FramePanel::Disconnect(const Frame&, LineOutput&) {
    // The goodbye is not answered: the PC closes its port right after it.
    state_.authenticated = false;
    ++state_.disconnects;
}

// The codes arrive with their characters out of order: request byte 3 + i belongs at position
// kFieldOrder[i]. Put back, the field holds the download code and right after it the installer
// code.
void FramePanel::Authenticate(const Frame& request, LineOutput& out) {
    char source[PANEL_AUTH_FIELD_LENGTH] = {};
    for (int i = 0; i < PANEL_AUTH_FIELD_LENGTH; ++i) {
        source[panelauth::kFieldOrder[i]] =
            static_cast<char>(request.DataAt(3 + static_cast<std::size_t>(i)));
    }
    const std::string download(source, PANEL_AUTH_DOWNLOAD_LENGTH);
    const std::string installer(source + PANEL_AUTH_DOWNLOAD_LENGTH, PANEL_AUTH_INSTALLER_LENGTH);
    const PanelCodes expected = LoginCodes(state_);
    const bool codesMatch =
        state_.codesSet && download == expected.download && installer == expected.installer;
    uint8_t status = kStatusRefused;
    // The answer a test picked decides; the codes matter only under Accept, and then they must
    // have been set in the state.
    switch (state_.loginAnswer) {
        case LoginAnswer::Accept:
            status = codesMatch ? kStatusAccepted : kStatusRefused;
            break;
        case LoginAnswer::Refuse:
            status = kStatusRefused;
            break;
        case LoginAnswer::Locked:
            status = kStatusLocked;
            break;
        case LoginAnswer::Busy:
            status = kStatusBusy;
            break;
    }
    // Follows a refusal too, so a failed login ends an earlier one. A fault that spoils the reply
    // does not change this.
    state_.authenticated = status == kStatusAccepted;
    Respond(BuildAck(status), out);
}

void FramePanel::SetDestination(const Frame& request, LineOutput& out) {
    std::string imei;
    for (std::size_t i = 3; i < request.data.size() && imei.size() < 15; ++i) {
        imei.push_back(static_cast<char>(request.data[i]));
    }
    state_.cloudDestination = imei;
    Respond(BuildAck(kStatusAccepted), out);
}

void FramePanel::ReadIdentity(const Frame&, LineOutput& out) {
    const PanelIdentityText& id = state_.identity;
    std::vector<uint8_t> data = {'D', 0x1A, 'V', ' '};
    auto append = [&data](const std::string& text, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            data.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : ' ');
        }
    };
    append(id.model, 4);
    append(id.hardware, 4);
    append(id.serial, 12);
    append(id.version, 3);
    data.push_back(' ');
    data.push_back(static_cast<uint8_t>(id.variant));
    Respond(DataReply(std::move(data)), out);
}

void FramePanel::ReadTime(const Frame&, LineOutput& out) {
    const PanelClock& c = state_.clock;
    Respond(DataReply({'U', 0x03, '(', ToBcd(c.hour), ToBcd(c.minute)}), out);
}

void FramePanel::ReadDate(const Frame&, LineOutput& out) {
    const PanelClock& c = state_.clock;
    // The year travels as two digits, 2024 as 0x24, so the clock's year must lie between 2000 and
    // 2099.
    Respond(DataReply({'U', 0x04, ')', ToBcd(c.day), ToBcd(c.month), ToBcd(c.year - 2000)}), out);
}

void FramePanel::SetTime(const Frame& request, LineOutput& out) {
    const int hour = FromBcd(request.DataAt(3));
    const int minute = FromBcd(request.DataAt(4));
    // The size check matters because missing bytes read as 0, which is a good hour and minute: a
    // short request would set the clock to midnight.
    const bool valid =
        request.data.size() >= 5 && hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
    if (valid) {
        state_.clock.hour = hour;
        state_.clock.minute = minute;
    }
    Respond(BuildAck(valid ? kStatusAccepted : kStatusRefused), out);
}

void FramePanel::SetDate(const Frame& request, LineOutput& out) {
    const int day = FromBcd(request.DataAt(3));
    const int month = FromBcd(request.DataAt(4));
    const int year = FromBcd(request.DataAt(5));
    const bool valid =
        request.data.size() >= 6 && day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0;
    if (valid) {
        state_.clock.day = day;
        state_.clock.month = month;
        state_.clock.year = 2000 + year;
    }
    Respond(BuildAck(valid ? kStatusAccepted : kStatusRefused), out);
}

void FramePanel::ReadPartitions(const Frame& request, LineOutput& out) {
    const bool away = request.DataAt(2) == 'A';
    const uint8_t mask = away ? state_.awayArmed : state_.stayArmed;
    Respond(DataReply({'S', 0x02, request.DataAt(2), mask}), out);
}

// Each bit of the mask is a partition, and arming it one way clears it in the other. With
// awayArmed 0x03, a stay-arm for 0x02 leaves awayArmed at 0x01 and sets 0x02 in stayArmed.
// Disarming clears both.
void FramePanel::ArmPartitions(const Frame& request, LineOutput& out) {
    const uint8_t mask = request.DataAt(3);
    const uint8_t sub = request.DataAt(2);
    if (sub == 'a') {
        state_.awayArmed &= static_cast<uint8_t>(~mask);
        state_.stayArmed &= static_cast<uint8_t>(~mask);
    } else if (sub == 'S') {
        state_.stayArmed |= mask;
        state_.awayArmed &= static_cast<uint8_t>(~mask);
    } else {
        state_.awayArmed |= mask;
        state_.stayArmed &= static_cast<uint8_t>(~mask);
    }
    Respond(BuildAck(kStatusAccepted), out);
}

void FramePanel::ReadZones(const Frame& request, LineOutput& out) {
    const uint8_t sub = request.DataAt(2);
    const std::array<uint8_t, 8>& masks =
        sub == 'B' ? state_.bypassed : (sub == 'V' ? state_.violated : state_.tampered);
    std::vector<uint8_t> data = {'Q', 0x09, sub};
    data.insert(data.end(), masks.begin(), masks.end());
    Respond(DataReply(std::move(data)), out);
}

void FramePanel::SetBypassed(const Frame& request, LineOutput& out) {
    // Three command bytes and eight mask bytes. The masks replace the old ones as a whole, so a
    // zone whose bit is 0 loses its bypass.
    if (request.data.size() < 11) {
        Respond(BuildAck(kStatusRefused), out);
        return;
    }
    std::copy_n(request.data.begin() + 3, 8, state_.bypassed.begin());
    Respond(BuildAck(kStatusAccepted), out);
}

// The two reads differ in their header. For 'E' byte 1 is length + 3 and the length takes one
// byte: 64 bytes at 0x0120 begin 45 43 01 20 40. For 'G' byte 1 stays 0 and the length takes two:
// 47 00 01 20 00 40. An empty range, or one that leaves the memory, gets a status frame.
std::vector<uint8_t> FramePanel::EepromReadReply(uint8_t group, int address, int length) const {
    const int size = static_cast<int>(state_.eeprom.size());
    if (address < 0 || length <= 0 || address + length > size) {
        return BuildAck(kStatusOutOfRange);
    }
    std::vector<uint8_t> data = {group, 0x00, static_cast<uint8_t>(address >> 8),
                                 static_cast<uint8_t>(address & 0xFF)};
    if (group == 'G') {
        data.push_back(static_cast<uint8_t>(length >> 8));
    } else {
        data[1] = static_cast<uint8_t>(length + 3);
    }
    data.push_back(static_cast<uint8_t>(length & 0xFF));
    const auto begin = state_.eeprom.begin() + address;
    data.insert(data.end(), begin, begin + length);
    return DataReply(std::move(data));
}

void FramePanel::EepromRead(const Frame& request, LineOutput& out) {
    // Taken before the read, since OtherAddress changes which bytes are read and the address in
    // the reply. Respond would ask the plan again and count one reply twice, so the reply goes
    // straight to Deliver.
    const auto fault = faults_.Take(command_);
    const int shift = fault && fault->kind == FaultKind::OtherAddress ? fault->value : 0;
    Deliver(fault, EepromReadReply('E', Word(request, 2) + shift, request.DataAt(4)), out);
}

void FramePanel::EepromExtendedRead(const Frame& request, LineOutput& out) {
    const auto fault = faults_.Take(command_);
    const int shift = fault && fault->kind == FaultKind::OtherAddress ? fault->value : 0;
    Deliver(fault, EepromReadReply('G', Word(request, 2) + shift, Word(request, 4)), out);
}

void FramePanel::EepromWrite(const Frame& request, LineOutput& out) {
    const int address = Word(request, 2);
    const int length = request.DataAt(4);
    // The size and byte 1 must both agree with the length: 16 bytes need a request of 21 and a 19
    // in byte 1. Byte 1 ends at 255, so the longest write is 252 bytes.
    const bool whole = request.data.size() == static_cast<std::size_t>(length) + 5 &&
                       request.DataAt(1) == length + 3;
    const bool inside = address + length <= static_cast<int>(state_.eeprom.size());
    if (whole && inside && length > 0) {
        std::copy_n(request.data.begin() + 5, length, state_.eeprom.begin() + address);
    }
    Respond(BuildAck(whole && inside && length > 0 ? kStatusAccepted : kStatusOutOfRange), out);
}

void FramePanel::EepromExtendedWrite(const Frame& request, LineOutput& out) {
    const int address = Word(request, 2);
    const int length = Word(request, 4);
    const bool whole = request.data.size() == static_cast<std::size_t>(length) + 6;
    const bool inside = address + length <= static_cast<int>(state_.eeprom.size());
    if (whole && inside && length > 0) {
        std::copy_n(request.data.begin() + 6, length, state_.eeprom.begin() + address);
    }
    Respond(BuildAck(whole && inside && length > 0 ? kStatusAccepted : kStatusOutOfRange), out);
}

// The caller sets blockCount, which may exceed what the records fill; such blocks carry a bare
// header. For 30 records at 12 a block, 3 blocks hold 12, 12 and 6. Bytes 2 and 3 give the ring
// slot where the block starts.
std::vector<std::vector<uint8_t>> FramePanel::EventLogBlocks(int count, int recordsPerBlock,
                                                             int blockCount, bool extended) const {
    const int size = state_.eventRecordSize;
    std::vector<std::vector<uint8_t>> blocks;
    int first = 0;
    for (int k = 0; k < blockCount; ++k) {
        const int records = std::clamp(count - first, 0, recordsPerBlock);
        const int index = (state_.eventLogStart + first) % kEventLogRecords;
        std::vector<uint8_t> data = {extended ? uint8_t{'C'} : uint8_t{'L'}, 0x00,
                                     static_cast<uint8_t>(index >> 8),
                                     static_cast<uint8_t>(index & 0xFF), 0x00};
        for (int r = 0; r < records; ++r) {
            // The log is a ring, so a block may run over the end: from slot kEventLogRecords - 5
            // on, the sixth record comes from slot 0.
            const int ring = (index + r) % kEventLogRecords;
            const auto begin = state_.eventLog.begin() + static_cast<std::ptrdiff_t>(ring) * size;
            data.insert(data.end(), begin, begin + size);
        }
        // Only extended blocks say that more follow. The others all have kind kKindRead, so their
        // number has to follow from the count asked for.
        const bool more = extended && k + 1 < blockCount;
        blocks.push_back(BuildFrame(more ? kKindMoreFollows : kKindRead, 0x01, data));
        first += records;
    }
    return blocks;
}

void FramePanel::EventLogRead(const Frame& request, LineOutput& out) {
    const int count = std::clamp(Word(request, 2), 0, kEventLogRecords);
    const int size = state_.eventRecordSize;
    // Whole blocks of ten: 30 records give 3 blocks, and fewer than ten give none, which leaves
    // the request unanswered.
    if (IsM360()) {
        StartConversation(EventLogBlocks(count, kM360LogPerBlock, count / kM360LogPerBlock, false),
                          out);
        return;
    }
    // The V-family panel sends (count x size) / b + 1 blocks of b bytes, the last one holding
    // what is left, which may be nothing.
    const int perBlock = size == 9 ? 12 : 19;
    // For nine-byte records at 12 a block, 30 records give 270 / 108 + 1 = 3 blocks, the last with
    // 6; 24 records also give 3, the last without any.
    const int blockCount = (count * size) / (perBlock * size) + 1;
    StartConversation(EventLogBlocks(count, perBlock, blockCount, false), out);
}

void FramePanel::EventLogExtendedRead(const Frame& request, LineOutput& out) {
    // A count of 0 still gets one record. Blocks are rounded up here: 120 records fit in one, 121
    // need two.
    const int count = std::clamp(Word(request, 2), 1, kEventLogRecords);
    const int blockCount = (count + kExtendedLogPerBlock - 1) / kExtendedLogPerBlock;
    StartConversation(EventLogBlocks(count, kExtendedLogPerBlock, blockCount, true), out);
}

void FramePanel::CardsDelete(const Frame& request, LineOutput& out) {
    for (DoorInterface& door : state_.doors) {
        door.cards.clear();
    }
    // No counter byte equals -1, so the next card is stored whatever its counter; a fresh download
    // may begin with the number the last one ended on.
    lastCardCounter_ = -1;
    Respond(BuildAck(kStatusAccepted, request.second), out);
}

void FramePanel::CardAdd(const Frame& request, LineOutput& out) {
    if (request.data.size() < 3 + kCardRecordSize) {
        Respond(BuildAck(kStatusRefused, request.second), out);
        return;
    }
    // A repeated counter is the PC trying again after a lost acknowledgement: the card is
    // already in.
    if (request.second != lastCardCounter_) {
        CardRecord card{};
        std::copy_n(request.data.begin() + 3, kCardRecordSize, card.begin());
        for (DoorInterface& door : state_.doors) {
            if (door.enrolled) {
                door.cards.push_back(card);
            }
        }
        lastCardCounter_ = request.second;
    }
    Respond(BuildAck(kStatusAccepted, request.second), out);
}

void FramePanel::CardsRead(const Frame& request, LineOutput& out) {
    const int doorIndex = request.DataAt(3);
    if (doorIndex >= kDoorInterfaces ||
        !state_.doors[static_cast<std::size_t>(doorIndex)].enrolled) {
        Respond(BuildAck(kStatusDoorNotEnrolled, request.second), out);
        return;
    }
    // Unused slots are left out before cutting, so blocks fill up with cards in use: 25 of them
    // make blocks of 12, 12 and 1.
    std::vector<CardRecord> cards;
    for (const CardRecord& card : state_.doors[static_cast<std::size_t>(doorIndex)].cards) {
        if (!IsEmptyCard(card)) {
            cards.push_back(card);
        }
    }
    std::vector<std::vector<uint8_t>> blocks;
    std::size_t next = 0;
    // Runs at least once, so an enrolled door without cards still gets a block, with 2 in byte 1
    // for the 'C' and the door number.
    do {
        const std::size_t take = std::min<std::size_t>(kCardsPerBlock, cards.size() - next);
        std::vector<uint8_t> data = {kGroupDoors, static_cast<uint8_t>(take * kCardRecordSize + 2),
                                     'C', static_cast<uint8_t>(doorIndex)};
        for (std::size_t i = 0; i < take; ++i) {
            data.insert(data.end(), cards[next + i].begin(), cards[next + i].end());
        }
        next += take;
        const bool more = next < cards.size();
        blocks.push_back(BuildFrame(more ? kKindMoreFollows : kKindRead, 0x00, data));
    } while (next < cards.size());
    StartConversation(std::move(blocks), out);
}

void FramePanel::DoorLogRead(const Frame& request, LineOutput& out) {
    const int doorIndex = request.DataAt(3);
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t>& log =
        doorIndex < kDoorInterfaces ? state_.doors[static_cast<std::size_t>(doorIndex)].transactions
                                    : empty;
    // Cuts off a last record that is incomplete: with ten-byte records, 25 bytes leave 20.
    const std::size_t usable = log.size() - log.size() % kDoorLogRecordSize;
    std::vector<std::vector<uint8_t>> blocks;
    // 60 records of ten bytes go out as 240, 240 and 120 bytes, the first two marked
    // kKindMoreFollows. The log stays in place, so it can be read again.
    for (std::size_t at = 0; at < usable; at += kDoorLogPerBlock * kDoorLogRecordSize) {
        const std::size_t take =
            std::min<std::size_t>(kDoorLogPerBlock * kDoorLogRecordSize, usable - at);
        std::vector<uint8_t> data = {kGroupDoors, static_cast<uint8_t>(take + 2), 'T',
                                     static_cast<uint8_t>(doorIndex)};
        data.insert(data.end(), log.begin() + static_cast<std::ptrdiff_t>(at),
                    log.begin() + static_cast<std::ptrdiff_t>(at + take));
        const bool more = at + take < usable;
        blocks.push_back(BuildFrame(more ? kKindMoreFollows : kKindRead, 0x00, data));
    }
    if (blocks.empty()) {
        // Nothing (more) in the log: a short frame of kind 0x01.
        const uint8_t nothing[] = {0x00};
        blocks.push_back(BuildFrame(0x01, 0x00, nothing));
    }
    StartConversation(std::move(blocks), out);
}

void FramePanel::RemotesWrite(const Frame& request, LineOutput& out) {
    const int hub = request.DataAt(3);
    const int first = request.DataAt(4);
    constexpr std::size_t kGroupBytes = 4 * kRemoteRecordSize;
    // Remotes are written four at a time, so first must be 0, 4, 8 and so on, and the size must
    // fit exactly.
    const bool valid = hub < kWirelessHubs && first % 4 == 0 && first < kRemotesPerHub &&
                       request.data.size() == 5 + kGroupBytes;
    if (!valid || !state_.hubs[static_cast<std::size_t>(hub)].present) {
        Respond(BuildAck(kStatusHubEnds, request.second), out);
        return;
    }
    // Stored as they came over the line.
    std::copy_n(
        request.data.begin() + 5, kGroupBytes,
        state_.hubs[static_cast<std::size_t>(hub)].remotes.begin() + first * kRemoteRecordSize);
    Respond(BuildAck(kStatusAccepted, request.second), out);
}

void FramePanel::RemotesRead(const Frame& request, LineOutput& out) {
    const int hub = request.DataAt(3);
    const int first = request.DataAt(4);
    const bool valid = hub < kWirelessHubs && first % 4 == 0 && first < kRemotesPerHub;
    if (!valid || !state_.hubs[static_cast<std::size_t>(hub)].present) {
        // Also a one-block walk, so the PC can reject the status and get it again.
        StartConversation({BuildAck(kStatusHubEnds, 0x00)}, out);
        return;
    }
    std::vector<uint8_t> data = {'B', 0x6B, 'R', static_cast<uint8_t>(hub),
                                 static_cast<uint8_t>(first)};
    // The same four-record stretch that RemotesWrite fills, so a group reads back byte for byte as
    // it was written.
    const auto begin =
        state_.hubs[static_cast<std::size_t>(hub)].remotes.begin() + first * kRemoteRecordSize;
    data.insert(data.end(), begin, begin + 4 * kRemoteRecordSize);
    // The PC rejects a spoiled group with a status frame and reads again: kept as a one-block walk.
    StartConversation({BuildFrame(kKindRead, 0x00, data)}, out);
}

}  // namespace corvane::panelsim
