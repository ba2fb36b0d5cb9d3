/*
 * Turns the program's arguments into a ready simulator setup in two steps. ParseCommandLine sorts
 * the strings into a CommandLine and leaves each value as text; OptionsOf then converts and checks
 * those values and builds the panel state. The order inside OptionsOf matters, because the model
 * and firmware create the state, an image file may then replace its EEPROM, and the typed codes
 * are written after that. Faults, log path and help stay in the CommandLine, since OptionsOf does
 * not read them. Bad input ends in an exception whose text tells the user what was wrong.
 */
#include "tests/panelsim/commandline.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "tests/panelsim/panelcodes.h"

namespace corvane::panelsim {

const char kCommandLineUsage[] =
    "usage: panelsim [options]\n"
    "  --model V90|V40|V20|M360|M350|M355  panel to play (V90)\n"
    "  --version X.YY                  firmware version (the model's newest)\n"
    "  --download CODE --installer CODE  the panel's codes as typed, written into its image\n"
    "                                  (without them every login is refused)\n"
    "  --backward-compatible           an M350 or M360 programmed by older software: the\n"
    "                                  download code stored as its backward-compatible users\n"
    "                                  page stored it\n"
    "  --login accept|refuse|locked|busy  answer to matching codes (accept)\n"
    "  --modem                         a Hayes modem in front (an M350 always has one)\n"
    "  --baud N                        throttle the line to N bits per second\n"
    "  --image FILE                    EEPROM image to start with\n"
    "  --doors N --hubs N              enrolled door interfaces (8) and wireless hubs (4)\n"
    "  --bootloader FILE               start in the boot loader; received firmware goes to FILE\n"
    "  --fault command:kind[=value][,skip=N][,times=N]   (repeatable)\n"
    "  --log FILE                      write the byte log (codes masked) to FILE on exit\n";

namespace {

// The order here is also the order in which an unknown model's error message lists the names.
constexpr PanelModel kCommandLineModels[] = {PanelModel::V90,  PanelModel::V40,  PanelModel::V20,
                                             PanelModel::M360, PanelModel::M350, PanelModel::M355};

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Matches the whole name, case included. The names passed over are collected on the way, so the
// list is complete by the time no model has matched and the exception needs it.
PanelModel CommandLineModel(const std::string& text) {
    std::vector<std::string> known;
    for (const PanelModel model : kCommandLineModels) {
        if (text == ModelName(model)) {
            return model;
        }
        known.emplace_back(ModelName(model));
    }
    throw std::invalid_argument("unknown model " + text + " (known: " + Listed(known) + ")");
}

// The model's firmware the program ships a layout for; the newest when none is given.
std::string CommandLineVersion(PanelModel model, const std::string& text) {
    // The default relies on FirmwareVersions listing the newest first. Versions compare as text,
    // so "2.8" does not match "2.80". With an empty list even an empty text falls through to the
    // exception.
    const std::vector<std::string> versions = FirmwareVersions(model);
    if (text.empty() && !versions.empty()) {
        return versions.front();
    }
    if (std::find(versions.begin(), versions.end(), text) != versions.end()) {
        return text;
    }
    throw std::invalid_argument("unknown firmware version " + text + " of the " + ModelName(model) +
                                " (known: " + Listed(versions) + ")");
}

LoginAnswer CommandLineLogin(const std::string& text) {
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

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // Each option that takes one value maps to the string field it fills, so a new one needs only
    // a row here and a field in CommandLine. Given twice, such an option keeps its last value,
    // while --fault collects them all.
    static const std::pair<const char*, std::string CommandLine::*> kValueOptions[] = {
        {"--model", &CommandLine::model},       {"--version", &CommandLine::version},
        {"--download", &CommandLine::download}, {"--installer", &CommandLine::installer},
        {"--login", &CommandLine::login},       {"--baud", &CommandLine::baud},
        {"--image", &CommandLine::image},       {"--bootloader", &CommandLine::firmware},
        {"--log", &CommandLine::logPath},       {"--doors", &CommandLine::doors},
        {"--hubs", &CommandLine::hubs},
    };
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        // Takes the next argument and moves the outer loop's index past it, so a value is not read
        // again as an option. It must run once per option: a second call would swallow the
        // following argument. The value is taken as it stands, even if it begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return args[++i];
        };
        bool known = false;
        // The scan goes on after a match; arg is a copy, so it still holds the option's name
        // although value() has moved the index.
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
        } else if (arg == "--backward-compatible") {
            line.backwardCompatible = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else {
            throw std::invalid_argument("unknown option: " + arg);
        }
    }
    return line;
}

SimulatorOptions OptionsOf(const CommandLine& line) {
    SimulatorOptions options;
    const PanelModel model = CommandLineModel(line.model);
    options.state = MakePanelState(model, CommandLineVersion(model, line.version));
    options.state.loginAnswer = CommandLineLogin(line.login);
    // std::stoi throws std::invalid_argument when the text has no number and std::out_of_range
    // when it does not fit an int. The range check below must stay ahead of the loops, which use
    // the counts to index the doors and hubs.
    const int doors = std::stoi(line.doors);
    const int hubs = std::stoi(line.hubs);
    if (doors < 0 || doors > kDoorInterfaces || hubs < 0 || hubs > kWirelessHubs) {
        throw std::invalid_argument("--doors takes 0 to 8 and --hubs 0 to 4");
    }
    // Enrolls from the first interface up: "--doors 3" marks 0, 1 and 2 and leaves the others as
    // MakePanelState set them. The hubs follow the same pattern.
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
        // Keeps the EEPROM at the size the model was created with, whatever the file's length: a
        // shorter file is filled up with zeros, a longer one loses its tail.
        bytes.resize(options.state.eeprom.size(), 0);
        options.state.eeprom = std::move(bytes);
    }
    // Typed as a user types them; they go into the image, where a send can change them.
    if (!line.download.empty() || !line.installer.empty()) {
        // Has to follow the image load, which replaces the whole EEPROM and would wipe out codes
        // written earlier. One code is enough to get here; the other is then passed on as an empty
        // string.
        SetPanelCodes(options.state, {line.download, line.installer, line.backwardCompatible});
    } else if (line.backwardCompatible) {
        throw std::invalid_argument("--backward-compatible needs --download and --installer");
    }
    // The file named here receives firmware, so it is not opened or checked at this point; its
    // path alone switches the boot loader on.
    if (!line.firmware.empty()) {
        options.state.bootLoaderActive = true;
        options.state.firmwarePath = line.firmware;
    }

    return options;
}

}  // namespace corvane::panelsim
