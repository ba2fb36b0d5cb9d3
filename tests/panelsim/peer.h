// What sits on the panel's end of the line: it takes the bytes the PC wrote and answers through a
// LineOutput. The simulator's runner, the modem front and the tests' recorders implement the
// output side.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace corvane::panelsim {

class LineOutput {
public:
    virtual ~LineOutput() = default;
    virtual void Send(std::span<const uint8_t> bytes) = 0;
    // Holds the line quiet for a while before the next bytes (a late panel).
    virtual void Pause(std::chrono::milliseconds duration) = 0;
    // The line drops: carrier lost on a modem, the port gone on a direct link.
    virtual void Drop() = 0;
};

class Peer {
public:
    virtual ~Peer() = default;
    virtual void Receive(std::span<const uint8_t> bytes, LineOutput& out) = 0;
    // Called now and then while the line is quiet, for time-outs.
    virtual void Tick(LineOutput& out) { (void)out; }
    // True while a time-out of its own runs: a later Tick may act with no byte from the PC.
    virtual bool AwaitsTime() const { return false; }
    // The line came back after a drop: forget any half-finished exchange.
    virtual void Restart() {}
};

}  // namespace corvane::panelsim
