// panelsim: plays one panel on a pseudo-terminal until SIGINT or SIGTERM. Prints the device path
// the PC should open on the first line of standard output.
#include <pthread.h>
#include <signal.h>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/panelsim/commandline.h"
#include "tests/panelsim/simulator.h"

namespace {

using corvane::panelsim::CommandLine;
using corvane::panelsim::FaultPlan;
using corvane::panelsim::kCommandLineUsage;
using corvane::panelsim::OptionsOf;
using corvane::panelsim::ParseCommandLine;
using corvane::panelsim::Simulator;
using corvane::panelsim::SimulatorOptions;

int Run(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::cout << kCommandLineUsage;
        return 0;
    }
    SimulatorOptions options = OptionsOf(line);
    Simulator simulator(std::move(options));
    for (const std::string& fault : line.faults) {
        simulator.Faults().Add(FaultPlan::Parse(fault));
    }
    // Blocked before the simulator's thread starts, so every thread inherits the mask and the
    // stop signal is taken here, by sigwait, whichever thread it was aimed at.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    simulator.Start();
    std::cout << simulator.DevicePath() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    simulator.Stop();
    if (!line.logPath.empty()) {
        std::ofstream log(line.logPath, std::ios::trunc);
        log << simulator.Log().Dump();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "panelsim: " << error.what() << "\n" << kCommandLineUsage;
        return 2;
    }
}
