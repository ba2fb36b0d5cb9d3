#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "abi/panelauth.h"
#include "tests/panelsim/commandline.h"
#include "tests/panelsim/faultplan.h"
#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/pcport.h"

extern char** environ;

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FaultPlanParse, ReadsTheCommandLineForm) {
    struct Case {
        const char* text;
        std::string command;
        FaultKind kind;
        int value;
        int skip;
        int times;
    };
    const Case cases[] = {
        {"keepalive:silence", "keepalive", FaultKind::Silence, 0, 0, 1},
        {"eeprom-read:drop=20,skip=3", "eeprom-read", FaultKind::DropLine, 20, 3, 1},
        {"authenticate:status=0x60,times=-1", "authenticate", FaultKind::WrongStatus, 0x60, 0, -1},
        {"*:delay=1500", "*", FaultKind::Delay, 1500, 0, 1},
        {"eventlog-read:late,skip=1", "eventlog-read", FaultKind::Late, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FaultRule rule = FaultPlan::Parse(c.text);
        EXPECT_EQ(rule.command, c.command);
        EXPECT_EQ(rule.kind, c.kind);
        EXPECT_EQ(rule.value, c.value);
        EXPECT_EQ(rule.skip, c.skip);
        EXPECT_EQ(rule.times, c.times);
    }
    EXPECT_EQ(FaultPlan::Parse("*:delay=1500").delay, std::chrono::milliseconds(1500));
    for (const char* bad : {"silence", "x:nonsense", "x:short=abc", "x:short,when=1", ":silence"}) {
        EXPECT_THROW(FaultPlan::Parse(bad), std::invalid_argument) << bad;
    }
}

// The README's codes, typed as a user types them, work for every model that takes them: they land
// in the image, and the login expects them in the model's wire form.
TEST(PanelSimCommandLine, TypedCodesGoIntoTheImageOfEveryModel) {
    struct Case {
        const char* model;
        const char* installer;
        PanelCodes wire;
    };
    const Case cases[] = {
        {"V90", "123456", {"1234", "123456"}},
        {"M360", "5678", {"1234", "567800"}},
        {"M350", "5678", {"4321", "8765"}},
        {"M355", "5678", {"4321", "8765"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const SimulatorOptions options = OptionsOf(ParseCommandLine(
            {"--model", c.model, "--download", "1234", "--installer", c.installer}));
        EXPECT_EQ(TypedCodes(options.state).download, "1234");
        EXPECT_EQ(TypedCodes(options.state).installer, c.installer);
        EXPECT_EQ(LoginCodes(options.state).download, c.wire.download);
        EXPECT_EQ(LoginCodes(options.state).installer, c.wire.installer);
    }
    EXPECT_THROW(OptionsOf(ParseCommandLine(
                     {"--model", "M350", "--download", "1234", "--installer", "123456"})),
                 std::invalid_argument);
    EXPECT_FALSE(OptionsOf(ParseCommandLine({"--model", "V90"})).state.codesSet);
}

// A panel that older software programmed for a backward-compatible account holds the download
// code as that users page stored it, and reads it at login as it reads any code: the M350 takes
// the typed code on the wire (its plug-in reverses the account's reversed code), the M360 its
// digits in its fixed order.
TEST(PanelSimCommandLine, ABackwardCompatiblePanelHoldsTheCodeAsOlderSoftwareStoredIt) {
    struct Case {
        const char* model;
        const char* installer;
        Bytes image;  // the download code's four places, in address order
        PanelCodes wire;
    };
    const Case cases[] = {
        {"M350", "5A7F", {'4', '3', '2', '1'}, {"1234", "F7A5"}},
        {"M360", "5678", {4, 3, 2, 1}, {"3412", "567800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const SimulatorOptions options =
            OptionsOf(ParseCommandLine({"--model", c.model, "--download", "1234", "--installer",
                                        c.installer, "--backward-compatible"}));
        const PanelState& state = options.state;
        const Bytes held = state.model == PanelModel::M360
                               ? Bytes(state.eeprom.begin() + 604, state.eeprom.begin() + 608)
                               : Bytes(state.locations[64].begin(), state.locations[64].end());
        // An M350 panel location holds its four image characters last first.
        EXPECT_EQ(held, state.model == PanelModel::M360 ? c.image
                                                        : Bytes(c.image.rbegin(), c.image.rend()));
        EXPECT_EQ(LoginCodes(state).download, c.wire.download);
        EXPECT_EQ(LoginCodes(state).installer, c.wire.installer);
    }
    for (const char* model : {"V90", "M355"}) {
        EXPECT_THROW(
            OptionsOf(ParseCommandLine({"--model", model, "--download", "1234", "--installer",
                                        "123456", "--backward-compatible"})),
            std::invalid_argument)
            << model;
    }
    EXPECT_THROW(OptionsOf(ParseCommandLine({"--model", "M350", "--backward-compatible"})),
                 std::invalid_argument);
}

// A model plays the firmware it is asked for, the newest the program ships when none is given; a
// firmware the program has no layout for is refused, as is an unknown model.
TEST(PanelSimCommandLine, PlaysTheFirmwareAskedForAndRefusesOneThatDoesNotExist) {
    struct Case {
        const char* model;
        const char* version;   // "" for none given
        const char* answered;  // the version the panel answers
    };
    const Case cases[] = {
        {"V90", "", "280"},       {"V40", "", "270"},     {"V20", "", "260"},
        {"V20", "2.30", "230"},   {"V90", "1.05", "105"}, {"M355", "", "1.02"},
        {"M355", "1.00", "0.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        std::vector<std::string> args = {"--model", c.model};
        if (*c.version != '\0') {
            args.insert(args.end(), {"--version", c.version});
        }
        const PanelState state = OptionsOf(ParseCommandLine(args)).state;
        EXPECT_EQ(state.model == PanelModel::M355 ? state.m355Version : state.identity.version,
                  c.answered);
    }
    const std::vector<std::string> refused[] = {
        {"--model", "V20", "--version", "2.80"},  {"--model", "M355", "--version", "1.01"},
        {"--model", "V40", "--version", "2.80"},  {"--model", "M350", "--version", "1.02"},
        {"--model", "M360", "--version", "2.80"}, {"--model", "V95"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[1] + " " + args.back());
        EXPECT_THROW(OptionsOf(ParseCommandLine(args)), std::invalid_argument);
    }
}

// The program prints its port, plays the panel until SIGTERM, and writes a log with the codes
// masked.
TEST(PanelSimProgram, PlaysAPanelUntilStoppedAndMasksCodesInItsLog) {
    const char* binDir = std::getenv("CORVANE_BIN_DIR");
    const std::string program = std::string(binDir != nullptr ? binDir : ".") + "/panelsim";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
    const auto logPath =
        std::filesystem::temp_directory_path() / ("panelsim-log-" + std::to_string(getpid()));

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string log = logPath.string();
    const char* argv[] = {"panelsim",    "--model", "V40",   "--download", "2468",
                          "--installer", "1357",    "--log", log.c_str(),  nullptr};
    pid_t pid = 0;
    ASSERT_EQ(
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string path;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        path.push_back(c);
    }
    close(out[0]);
    {
        PcPort pc(path);
        ASSERT_TRUE(pc.IsOpen()) << path;
        const std::string source = std::string("2468") + "1357" + PANEL_AUTH_INSTALLER_PAD;
        Bytes body = {'D', 0x0B, 'A'};
        for (int i = 0; i < PANEL_AUTH_FIELD_LENGTH; ++i) {
            body.push_back(static_cast<uint8_t>(source[panelauth::kFieldOrder[i]]));
        }
        ASSERT_TRUE(pc.Write(BuildFrame(kKindWrite, 0x01, body)));
        EXPECT_EQ(pc.Read(9), BuildAck(0));
        ASSERT_TRUE(pc.Write(BuildFrame(kKindRead, 0x01, Bytes{'D', 0x01, 'V'})));
        const Bytes identity = pc.Read(37);
        ASSERT_EQ(identity.size(), 37u);
        EXPECT_EQ(std::string(identity.begin() + 9, identity.begin() + 13), "2000");
        // A complete panel: the last door interface answers with its (empty) card list, where
        // one not enrolled refuses.
        ASSERT_TRUE(pc.Write(BuildFrame(kKindRead, 0x01, Bytes{0x58, 0x02, 'C', 7})));
        const Bytes cards = pc.Read(11);
        ASSERT_EQ(cards.size(), 11u);
        EXPECT_NE(cards, BuildAck(0x01, 0x01));
        EXPECT_EQ(cards[7], 'C') << ::testing::PrintToString(cards);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream file(logPath);
    std::stringstream text;
    text << file.rdbuf();
    const std::string dump = text.str();
    EXPECT_NE(dump.find("PC> 58 02 01 00 0D 44 0B 41 ** ** ** ** ** ** ** ** ** **"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("<PC 58 00 01 00 01 00"), std::string::npos);
    std::filesystem::remove(logPath);
}

// A firmware the program does not know ends the program at once with a word on standard error.
TEST(PanelSimProgram, RefusesAnUnknownFirmwareOnStandardError) {
    const char* binDir = std::getenv("CORVANE_BIN_DIR");
    const std::string program = std::string(binDir != nullptr ? binDir : ".") + "/panelsim";
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    const char* argv[] = {"panelsim", "--model", "M355", "--version", "1.01", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(text.find("unknown firmware version 1.01 of the M355 (known: 1.02, 1.00)"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace corvane::panelsim
