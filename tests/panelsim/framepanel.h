// A V-family (V90, V40, V20) or M360 panel on the framed byte protocol: it answers each request
// frame from its PanelState, walks multi-block reads block by block as the PC accepts or rejects
// them, spoils replies as the FaultPlan says, and hands the line to its boot loader while that is
// active.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "tests/panelsim/bootloader.h"
#include "tests/panelsim/faultplan.h"
#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/panelstate.h"
#include "tests/panelsim/peer.h"

namespace corvane::panelsim {

// Acknowledgement statuses of this panel.
inline constexpr uint8_t kStatusAccepted = 0x00;
inline constexpr uint8_t kStatusRefused = 0x01;
inline constexpr uint8_t kStatusLocked = 0x60;
inline constexpr uint8_t kStatusBusy = 0x70;
inline constexpr uint8_t kStatusHubEnds = 0x11;
inline constexpr uint8_t kBlockAccepted = 0x00;
inline constexpr uint8_t kBlockRejected = 0x90;

class FramePanel final : public Peer {
public:
    FramePanel(PanelState& state, FaultPlan& faults, platform::Clock& clock);

    void Receive(std::span<const uint8_t> bytes, LineOutput& out) override;
    void Tick(LineOutput& out) override;
    bool AwaitsTime() const override;
    void Restart() override;

private:
    using Handler = void (FramePanel::*)(const Frame&, LineOutput&);
    struct CommandEntry {
        uint8_t kind;
        uint8_t group;
        int sub;  // -1: the group has no sub-command
        const char* name;
        Handler handler;
    };
    static const CommandEntry kCommands[];
    static const CommandEntry* Find(const Frame& request);

    struct Conversation {
        std::string command;
        std::vector<std::vector<uint8_t>> blocks;
        std::size_t sent = 0;
    };

    void Dispatch(const Frame& request, LineOutput& out);
    void OnBlockStatus(const Frame& status, LineOutput& out);
    // Sends the reply to the request being answered, spoiled as the fault plan says.
    void Respond(std::vector<uint8_t> reply, LineOutput& out);
    void Deliver(const std::optional<FaultAction>& fault, std::vector<uint8_t> reply,
                 LineOutput& out);
    void StartConversation(std::vector<std::vector<uint8_t>> blocks, LineOutput& out);
    std::vector<uint8_t> DataReply(std::vector<uint8_t> data) const;
    bool IsM360() const { return state_.model == PanelModel::M360; }

    void KeepAlive(const Frame&, LineOutput&);
    void Disconnect(const Frame&, LineOutput&);
    void Authenticate(const Frame&, LineOutput&);
    void SetDestination(const Frame&, LineOutput&);
    void ReadIdentity(const Frame&, LineOutput&);
    void ReadTime(const Frame&, LineOutput&);
    void ReadDate(const Frame&, LineOutput&);
    void SetTime(const Frame&, LineOutput&);
    void SetDate(const Frame&, LineOutput&);
    void ReadPartitions(const Frame&, LineOutput&);
    void ArmPartitions(const Frame&, LineOutput&);
    void ReadZones(const Frame&, LineOutput&);
    void SetBypassed(const Frame&, LineOutput&);
    void EepromRead(const Frame&, LineOutput&);
    void EepromExtendedRead(const Frame&, LineOutput&);
    void EepromWrite(const Frame&, LineOutput&);
    void EepromExtendedWrite(const Frame&, LineOutput&);
    void EventLogRead(const Frame&, LineOutput&);
    void EventLogExtendedRead(const Frame&, LineOutput&);
    void CardsDelete(const Frame&, LineOutput&);
    void CardAdd(const Frame&, LineOutput&);
    void CardsRead(const Frame&, LineOutput&);
    void DoorLogRead(const Frame&, LineOutput&);
    void RemotesWrite(const Frame&, LineOutput&);
    void RemotesRead(const Frame&, LineOutput&);

    std::vector<uint8_t> EepromReadReply(uint8_t group, int address, int length) const;
    std::vector<std::vector<uint8_t>> EventLogBlocks(int count, int recordsPerBlock, int blockCount,
                                                     bool extended) const;

    PanelState& state_;
    FaultPlan& faults_;
    platform::Clock& clock_;
    FrameReader reader_;
    BootLoader bootLoader_;
    platform::Clock::TimePoint lastByte_{};
    std::optional<Conversation> conversation_;
    std::vector<std::vector<uint8_t>> held_;  // replies a late fault holds back
    std::string command_;                     // the name of the request being answered
    int lastCardCounter_ = -1;
};

}  // namespace corvane::panelsim
