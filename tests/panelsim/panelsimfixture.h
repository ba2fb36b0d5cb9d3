// A GoogleTest fixture that plays a panel for the test: StartSimulator() puts a simulator on its
// own pseudo-terminal (DevicePath() is the port to open), the test sets the panel's image and
// state through Sim().WithState(), and reads back what the PC wrote through BytesFromPc() and
// FramesFromPc(). TearDown stops the simulator's thread and closes its descriptors. A test that
// wants the simulator's pauses and time-outs under its control passes &ManualTime() as the clock:
// the fixture keeps that clock alive until the simulator has stopped.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/simulator.h"

namespace corvane::panelsim {

class PanelSimulatorTest : public ::testing::Test {
protected:
    Simulator& StartSimulator(SimulatorOptions options = {}) {
        simulator_.reset();
        simulator_ = std::make_unique<Simulator>(std::move(options));
        simulator_->Start();
        return *simulator_;
    }

    void TearDown() override { simulator_.reset(); }

    Simulator& Sim() { return *simulator_; }
    platform::ManualClock& ManualTime() { return manualTime_; }
    const std::string& DevicePath() const { return simulator_->DevicePath(); }
    std::vector<uint8_t> BytesFromPc() const { return simulator_->Log().Bytes(Direction::FromPc); }
    std::vector<Frame> FramesFromPc() const { return simulator_->FramesFromPc(); }

private:
    platform::ManualClock manualTime_;  // declared first: outlives the simulator
    std::unique_ptr<Simulator> simulator_;
};

}  // namespace corvane::panelsim
