// A panel behind the protocol layer for the window tests: it keeps its partitions' arm states and
// its zones' flags, answers the status reads from them, applies the status commands, and can be
// told to ignore commands for a number of rounds. Every call is logged by name.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/core/protocollayer.h"

class FakePanel : public QORWrapper::IProtocolLayer {
public:
    std::array<int, 8> arm{};  // 0 disarmed, 1 stay, 2 away
    std::array<bool, 64> bypassed{};
    std::array<bool, 64> violated{};
    std::array<bool, 64> tamper{};

    // Partitions (0-based) that ignore the next `stuckRounds` arm commands.
    std::set<int> stuck;
    int stuckRounds = 0;
    // The next so many zone commands fail and change nothing.
    int refusedZoneRounds = 0;
    // Thrown by the next SetPanelStatus when not empty.
    std::string failSetPanelStatus;
    // A spoiled reply to the stay exchange or to the bypass exchange: that part is not written.
    bool stayAnswers = true;
    bool bypassAnswers = true;
    // Runs inside each GetPanelStatus, as the user could click during an exchange.
    std::function<void()> duringRead;

    bool identityAnswers = true;
    char identity[32] = {};

    int32_t bootloaderCode = 0;
    // The upload: how many packets it sends and whether it succeeds when not cancelled.
    int packets = 4;
    bool uploadSucceeds = true;
    std::string uploadedFile;
    int32_t uploadedLength = -1;
    UploadProgressCallback uploadCallback = nullptr;

    std::vector<std::string> calls;

    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& call : calls) {
            count += call == name ? 1 : 0;
        }
        return count;
    }

    uint8_t GetPanelStatus(char* status) override {
        calls.push_back("GetPanelStatus");
        if (duringRead) {
            duringRead();
        }
        for (int p = 0; p < 8; ++p) {
            status[p] = arm[p] == 2 ? '1' : '0';
            if (stayAnswers) {
                status[10 + p] = arm[p] == 1 ? '1' : '0';
            }
        }
        return 1;
    }

    uint8_t GetZoneStatus(char* zones) override {
        calls.push_back("GetZoneStatus");
        for (int z = 0; z < 64; ++z) {
            if (bypassAnswers) {
                zones[20 + z] = bypassed[z] ? '1' : '0';
            }
            zones[90 + z] = violated[z] ? '1' : '0';
            zones[160 + z] = tamper[z] ? '1' : '0';
        }
        return 1;
    }

    uint8_t SetPanelStatus(const char* status) override {
        calls.push_back("SetPanelStatus");
        if (!failSetPanelStatus.empty()) {
            const std::string text = failSetPanelStatus;
            failSetPanelStatus.clear();
            throw std::runtime_error(text);
        }
        std::memcpy(lastPanelCommand, status, 20);
        const bool refusing = stuckRounds > 0;
        if (refusing) {
            --stuckRounds;
        }
        for (int p = 0; p < 8; ++p) {
            if (refusing && stuck.count(p) != 0) {
                continue;
            }
            arm[p] = status[10 + p] == '1' ? 1 : status[p] == '1' ? 2 : 0;
        }
        return refusing ? 0 : 1;
    }

    uint8_t SetZoneStatus(const char* zones) override {
        calls.push_back("SetZoneStatus");
        std::memcpy(lastZoneCommand, zones + 20, 64);
        if (refusedZoneRounds > 0) {
            --refusedZoneRounds;
            return 0;
        }
        for (int z = 0; z < 64; ++z) {
            bypassed[z] = zones[20 + z] == '1';
        }
        return 1;
    }

    uint8_t GetPanelID(char* out) override {
        calls.push_back("GetPanelID");
        if (!identityAnswers) {
            return 0;
        }
        std::memcpy(out, identity, sizeof(identity));
        return 1;
    }

    int32_t InitialiseBootloader() override {
        calls.push_back("InitialiseBootloader");
        return bootloaderCode;
    }

    uint8_t UploadFirmware(const char* fileName, int32_t length,
                           UploadProgressCallback progress) override {
        calls.push_back("UploadFirmware");
        uploadedFile = fileName;
        uploadedLength = length;
        uploadCallback = progress;
        for (int packet = 0; packet < packets; ++packet) {
            if (progress != nullptr && progress(packet, packets) != 0) {
                return 0;
            }
        }
        return uploadSucceeds ? 1 : 0;
    }

    char lastPanelCommand[20] = {};
    char lastZoneCommand[64] = {};

    // Not used by the windows.
    void ConnectedToPanel(uint8_t) override {}
    int32_t ConnectPanel(const PanelConnectionParams*) override { return 0; }
    int32_t IsNuboExtended(int32_t) override { return 0; }
    uint8_t DisconnectPanel(uint8_t) override { return 1; }
    uint8_t GetPanelDateTime(PanelDateTime*) override { return 0; }
    uint8_t SetPanelDateTime(const PanelDateTime*) override { return 0; }
    int32_t Authenticate(const char*, const char*, KeepAliveHandle**) override { return 0; }
    void EncodePanelStatus(const char*, int32_t, char*) override {}
    void DecodePanelStatus(char*, int32_t, char*) override {}
    uint8_t RawEEPROMRead(uint8_t*, int32_t, int32_t, int32_t, ProgressCallback, int32_t) override {
        return 0;
    }
    uint8_t RawEEPROMWrite(const uint8_t*, int32_t, int32_t, int32_t, ProgressCallback) override {
        return 0;
    }
    uint8_t RawEventLogRead(uint8_t*, int32_t, int32_t, int32_t, int32_t,
                            ProgressCallback) override {
        return 0;
    }
    uint8_t RawEventLogExtendedRead(uint8_t*, int32_t, int32_t, int32_t, int32_t,
                                    ProgressCallback) override {
        return 0;
    }
};
