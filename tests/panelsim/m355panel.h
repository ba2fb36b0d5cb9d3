// An M355 panel on its text protocol: the M350's frame around "N00" to "N09" (goodbye,
// keep-alive, login, identity, arm state, bypass map, memory reads and writes by byte address).
// Every command but goodbye, keep-alive and login needs a login first; anything refused or
// unreadable, and a frame with a wrong CRC, is answered with NAK.
#pragma once

#include <optional>
#include <string>

#include "tests/panelsim/faultplan.h"
#include "tests/panelsim/panelstate.h"
#include "tests/panelsim/peer.h"
#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {

class M355Panel final : public Peer {
public:
    M355Panel(PanelState& state, FaultPlan& faults);

    void Receive(std::span<const uint8_t> bytes, LineOutput& out) override;
    void Restart() override;

    // The name a fault rule uses for a request text ("" for none of the panel's commands).
    static std::string CommandName(const std::string& text);

private:
    void Dispatch(const std::string& text, LineOutput& out);
    void Reply(const std::string& command, std::string reply, LineOutput& out,
               const std::optional<std::string>& otherReply = std::nullopt);
    void ReplyAck(const std::string& command, bool ok, LineOutput& out);
    void Login(const std::string& text, LineOutput& out);
    void ReadMemory(const std::string& text, LineOutput& out);
    void WriteMemory(const std::string& text, LineOutput& out);

    PanelState& state_;
    FaultPlan& faults_;
    TextFrameReader reader_;
};

}  // namespace corvane::panelsim
