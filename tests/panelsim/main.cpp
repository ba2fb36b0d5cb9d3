// panelsim: plays one panel on a pseudo-terminal until SIGINT or SIGTERM. Prints the device path
// the PC should open on the first line of standard output.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/panelsim/simulator.h"

namespace {

using corvane::panelsim::FaultPlan;
using corvane::panelsim::kDoorInterfaces;
using corvane::panelsim::kWirelessHubs;
using corvane::panelsim::LoginAnswer;
using corvane::panelsim::MakePanelState;
using corvane::panelsim::PanelModel;
using corvane::panelsim::Simulator;
using corvane::panelsim::SimulatorOptions;

constexpr char kUsage[] =
    "usage: panelsim [options]\n"
    "  --model V90|V40|V20|M360|M350|M355  panel to play (V90)\n"
    "  --version X.YY                  V-family firmware version (2.80)\n"
    "  --download CODE --installer CODE  the panel's codes (without them every login is refused)\n"
    "  --login accept|refuse|locked|busy  answer to matching codes (accept)\n"
    "  --modem                         a Hayes modem in front (an M350 always has one)\n"
    "  --baud N                        throttle the line to N bits per second\n"
    "  --image FILE                    EEPROM image to start with\n"
    "  --doors N --hubs N              enrolled door interfaces (8) and wireless hubs (4)\n"
    "  --bootloader FILE               start in the boot loader; received firmware goes to FILE\n"
    "  --fault command:kind[=value][,skip=N][,times=N]   (repeatable)\n"
    "  --log FILE                      write the byte log (codes masked) to FILE on exit\n";

PanelModel ParseModel(const std::string& text) {
    static const std::pair<const char*, PanelModel> kModels[] = {
        {"V90", PanelModel::V90},   {"V40", PanelModel::V40},   {"V20", PanelModel::V20},
        {"M360", PanelModel::M360}, {"M350", PanelModel::M350}, {"M355", PanelModel::M355},
    };
    for (const auto& [name, model] : kModels) {
        if (text == name) {
            return model;
        }
    }
    throw std::invalid_argument("unknown model: " + text);
}

LoginAnswer ParseLogin(const std::string& text) {
    static const std::pair<const char*, LoginAnswer> kAnswers[] = {
        {"accept", LoginAnswer::Accept},
        {"refuse", LoginAnswer::Refuse},
        {"locked", LoginAnswer::Locked},
        {"busy", LoginAnswer::Busy},
    };
    for (const auto& [name, answer] : kAnswers) {
        if (text == name) {
            return answer;
        }
    }
    throw std::invalid_argument("unknown login answer: " + text);
}

struct CommandLine {
    std::string model = "V90";
    std::string version = "2.80";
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
    bool help = false;
    std::vector<std::string> faults;
};

CommandLine ParseCommandLine(int argc, char** argv) {
    static const std::pair<const char*, std::string CommandLine::*> kValueOptions[] = {
        {"--model", &CommandLine::model},       {"--version", &CommandLine::version},
        {"--download", &CommandLine::download}, {"--installer", &CommandLine::installer},
        {"--login", &CommandLine::login},       {"--baud", &CommandLine::baud},
        {"--image", &CommandLine::image},       {"--bootloader", &CommandLine::firmware},
        {"--log", &CommandLine::logPath},       {"--doors", &CommandLine::doors},
        {"--hubs", &CommandLine::hubs},
    };
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return argv[++i];
        };
        bool known = false;
        for (const auto& [name, field] : kValueOptions) {
            if (arg == name) {
                line.*field = value();
                known = true;
            }
        }
        if (known) {
            continue;
        }
        if (arg == "--fault") {
            line.faults.push_back(value());
        } else if (arg == "--modem") {
            line.modem = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else {
            throw std::invalid_argument("unknown option: " + arg);
        }
    }
    return line;
}

int Run(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.help) {
        std::cout << kUsage;
        return 0;
    }
    SimulatorOptions options;
    options.state = MakePanelState(ParseModel(line.model), line.version);
    const bool vFamilyImage =
        options.state.model != PanelModel::M350 && options.state.model != PanelModel::M355;
    if (vFamilyImage && options.state.eeprom.empty()) {
        throw std::invalid_argument("unknown firmware version: " + line.version);
    }
    options.state.downloadCode = line.download;
    options.state.installerCode = line.installer;
    options.state.loginAnswer = ParseLogin(line.login);
    const int doors = std::stoi(line.doors);
    const int hubs = std::stoi(line.hubs);
    if (doors < 0 || doors > kDoorInterfaces || hubs < 0 || hubs > kWirelessHubs) {
        throw std::invalid_argument("--doors takes 0 to 8 and --hubs 0 to 4");
    }
    for (int i = 0; i < doors; ++i) {
        options.state.doors[static_cast<std::size_t>(i)].enrolled = true;
    }
    for (int i = 0; i < hubs; ++i) {
        options.state.hubs[static_cast<std::size_t>(i)].present = true;
    }
    options.modem = line.modem;
    options.baudRate = std::stoi(line.baud);
    if (!line.image.empty()) {
        std::ifstream file(line.image, std::ios::binary);
        if (!file) {
            throw std::runtime_error("cannot read image " + line.image);
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
        bytes.resize(options.state.eeprom.size(), 0);
        options.state.eeprom = std::move(bytes);
    }
    if (!line.firmware.empty()) {
        options.state.bootLoaderActive = true;
        options.state.firmwarePath = line.firmware;
    }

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
        std::cerr << "panelsim: " << error.what() << "\n" << kUsage;
        return 2;
    }
}
