// The identification worker against fake plug-ins: what each scan result leads to, which modules
// it loads, its pauses and its one message.
#include "app/panelidentification.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "tests/app/fakeguilayer.h"

namespace corvane::app {
namespace {

using testing::FakeGUILayer;
using testing::FakePlugInLog;

struct IdentificationRun {
    std::vector<std::string> loaded;
    std::vector<std::shared_ptr<FakePlugInLog>> logs;
    std::vector<std::string> messages;
    platform::ManualClock clock;
    int32_t result = -1;
    PanelIdentificationRequest request;
};

// Runs the worker with a scan answering `scan` over a link of `direct` kind; the first module's
// GetPanelID fills `identity`. A tag in `missing` cannot be loaded.
void Identify(IdentificationRun& run, int32_t scan, bool direct, const std::string& identity = {},
              const std::vector<std::string>& missing = {}) {
    run.request.params.directLink = direct ? 1 : 0;
    std::strcpy(run.request.installerCode, "123456");
    std::strcpy(run.request.downloadCode, "1234");
    IdentificationServices services;
    services.clock = &run.clock;
    services.createPlugin = [&run, scan, identity, missing](const std::string& tag) {
        run.loaded.push_back(tag);
        if (std::find(missing.begin(), missing.end(), tag) != missing.end()) {
            throw std::runtime_error("Failed to load the panel module [GUI" + tag + ".DLL].");
        }
        auto log = std::make_shared<FakePlugInLog>();
        log->answers["ScanForPanel"] = scan;
        identity.copy(log->identity.text, sizeof log->identity.text);
        run.logs.push_back(log);
        return std::make_unique<FakeGUILayer>(log);
    };
    services.showMessage = [&run](const QString& text, const QString& caption, uint32_t flags) {
        EXPECT_EQ(flags, MB_ICONWARNING);
        run.messages.push_back((caption + QStringLiteral(": ") + text).toStdString());
    };
    run.result = IdentifyPanelThread(run.request, services);
}

// A 32-byte identity record: hardware from byte 0, version from byte 25.
std::string IdentityRecord(const char* hardware, const char* version) {
    std::string record(32, '\0');
    record.replace(0, std::strlen(hardware), hardware);
    record.replace(25, std::strlen(version), version);
    return record;
}

TEST(PanelIdentificationWorker, AnsweringPanelFillsTheRequestAndClosesItsModule) {
    IdentificationRun run;
    const std::string record = IdentityRecord("1000", "2.80");
    Identify(run, 0, true, record);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.request.identified);
    EXPECT_EQ(run.request.modelText, "V90");
    EXPECT_EQ(run.request.firmwareText, "2.8x");
    EXPECT_EQ(run.request.hardwareText, "1000");
    EXPECT_EQ(run.loaded, std::vector<std::string>{"V90108"});
    // The scan gets the codes as the account holds them; the plug-in puts them in its panel's
    // order as it does for a connect.
    EXPECT_EQ(run.logs[0]->scanCodes, (std::vector<std::string>{"123456", "1234"}));
    EXPECT_EQ(run.logs[0]->sequence, (std::vector<std::string>{"ScanForPanel", "GetPanelID",
                                                               "DirectDisconnect", "CloseGUI"}));
    EXPECT_TRUE(run.clock.Pauses().empty());
    EXPECT_TRUE(run.messages.empty());
}

TEST(PanelIdentificationWorker, IdentityTextsAreReadWithinTheirFields) {
    // No terminator anywhere: the hardware text ends at the version's offset, the version
    // after seven characters.
    IdentificationRun run;
    Identify(run, -1, true, std::string(32, '7'));
    EXPECT_TRUE(run.request.identified);
    EXPECT_EQ(run.request.hardwareText, std::string(25, '7'));
    EXPECT_EQ(run.request.firmwareText, "7777777");
    EXPECT_EQ(run.request.modelText, "");
}

TEST(PanelIdentificationWorker, RefusedScansDisconnectEveryCandidateWithPausesOnSlowLinks) {
    for (const int32_t scan : {1, 3, 4, 9}) {
        for (const bool direct : {true, false}) {
            IdentificationRun run;
            Identify(run, scan, direct);
            EXPECT_EQ(run.result, 0);
            EXPECT_FALSE(run.request.identified);
            EXPECT_EQ(run.loaded, (std::vector<std::string>{"V90108", "V90108", "M350104"}));
            for (std::size_t i = 1; i < run.logs.size(); ++i) {
                EXPECT_EQ(run.logs[i]->sequence,
                          (std::vector<std::string>{"DirectDisconnect", "CloseGUI"}));
            }
            EXPECT_EQ(run.clock.Pauses().size(), direct ? 0u : 3u) << scan;
            EXPECT_TRUE(run.messages.empty());
        }
    }
}

TEST(PanelIdentificationWorker, SilentPanelIsACommunicationError) {
    IdentificationRun run;
    Identify(run, 2, false);
    EXPECT_EQ(run.result, 1);
    EXPECT_FALSE(run.request.identified);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Error: Communication Error"});
    EXPECT_EQ(run.logs[0]->sequence,
              (std::vector<std::string>{"ScanForPanel", "DirectDisconnect", "CloseGUI"}));
    EXPECT_TRUE(run.clock.Pauses().empty());
}

TEST(PanelIdentificationWorker, FailuresOfTheModulesEndUnidentified) {
    IdentificationRun missing;
    Identify(missing, 0, true, {}, {"V90108"});
    EXPECT_EQ(missing.result, 1);
    EXPECT_FALSE(missing.request.identified);

    // The clean-up pass goes on past a module it cannot load.
    IdentificationRun cleanUp;
    Identify(cleanUp, 1, true, {}, {"M350104"});
    EXPECT_EQ(cleanUp.result, 0);
    EXPECT_EQ(cleanUp.loaded, (std::vector<std::string>{"V90108", "V90108", "M350104"}));
}

}  // namespace
}  // namespace corvane::app
