// The panelsim program's command line: what it takes, and the simulator it sets up. Tests start a
// simulator through it to play the panel a user starts from the command line.
#pragma once

#include <string>
#include <vector>

#include "tests/panelsim/simulator.h"

namespace corvane::panelsim {

extern const char kCommandLineUsage[];

struct CommandLine {
    std::string model = "V90";
    std::string version;  // empty: the model's newest firmware
    std::string download;
    std::string installer;
    std::string login = "accept";
    std::string baud = "0";
    std::string image;
    std::string firmware;
    std::string logPath;
    // A complete panel unless told otherwise: every door interface and hub is there.
    std::string doors = std::to_string(kDoorInterfaces);
    std::string hubs = std::to_string(kWirelessHubs);
    bool modem = false;
    // Codes stored by older software's backward-compatible users page (M350, M360).
    bool backwardCompatible = false;
    bool help = false;
    std::vector<std::string> faults;
};

// The options after the program's name. Throws std::invalid_argument on an unknown option or a
// missing value.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The simulator the command line asks for: the model's factory image with the typed codes written
// into it, a complete panel unless told otherwise. Throws on a value it cannot take.
SimulatorOptions OptionsOf(const CommandLine& line);

}  // namespace corvane::panelsim
