// An M350 panel on the text protocol: "G00" to "G0B", location reads and writes, the cloud
// destination; answers are a lone ACK or a text frame. Location transfers and the clock need the
// matching mode ("G03" upload for writes and setting the clock, "G05" download for reads).
#pragma once

#include <optional>
#include <string>

#include "tests/panelsim/faultplan.h"
#include "tests/panelsim/panelstate.h"
#include "tests/panelsim/peer.h"
#include "tests/panelsim/textframe.h"

namespace corvane::panelsim {

class TextPanel final : public Peer {
public:
    TextPanel(PanelState& state, FaultPlan& faults);

    void Receive(std::span<const uint8_t> bytes, LineOutput& out) override;
    void Restart() override;

    // The name a fault rule uses for a request text.
    static std::string CommandName(const std::string& text);

private:
    void Dispatch(const std::string& text, LineOutput& out);
    void Reply(const std::string& command, std::string reply, LineOutput& out,
               const std::optional<std::string>& otherReply = std::nullopt);
    void ReplyAck(const std::string& command, bool ok, LineOutput& out);
    void ReadLocation(const std::string& text, LineOutput& out);
    void WriteLocation(const std::string& text, LineOutput& out);

    PanelState& state_;
    FaultPlan& faults_;
    TextFrameReader reader_;
    bool uploadMode_ = false;
    bool downloadMode_ = false;
};

}  // namespace corvane::panelsim
