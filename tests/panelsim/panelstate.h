// Everything a simulated panel knows: the plain record a test sets up and reads back. The
// simulator guards it with its own lock (Simulator::WithState).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::panelsim {

enum class PanelModel { V90, V40, V20, M360, M350, M355 };

// How the panel answers an authentication whose codes match; codes that do not match are always
// refused.
enum class LoginAnswer { Accept, Refuse, Locked, Busy };

inline constexpr int kEventLogRecords = 1000;
inline constexpr int kDoorInterfaces = 8;
inline constexpr int kWirelessHubs = 4;
inline constexpr int kRemotesPerHub = 16;
inline constexpr int kRemoteRecordSize = 26;
inline constexpr int kCardRecordSize = 9;
inline constexpr int kDoorLogRecordSize = 10;
inline constexpr int kM350Locations = 256;
inline constexpr int kM355Bytes = 512;
inline constexpr int kM355Zones = 8;

using CardRecord = std::array<uint8_t, kCardRecordSize>;

struct PanelIdentityText {
    std::string model;     // 4 characters, reply offsets 9-12 ("1000" for a V90)
    std::string hardware;  // 4 characters, offsets 13-16
    std::string serial;    // 12 characters, offsets 17-28
    std::string version;   // 3 digits, offsets 29-31 ("280" reads as "2.80")
    char variant = ' ';    // offset 33
};

struct PanelClock {
    int hour = 0;
    int minute = 0;
    int day = 1;
    int month = 1;
    int year = 2026;
};

struct DoorInterface {
    bool enrolled = false;
    std::vector<CardRecord> cards;
    std::vector<uint8_t> transactions;  // 10-byte records, oldest first
};

struct WirelessHub {
    bool present = false;
    std::array<uint8_t, kRemotesPerHub * kRemoteRecordSize> remotes{};
};

struct PanelState {
    PanelModel model = PanelModel::V90;

    // The codes live in the image (panelcodes.h sets and reads them); a panel nobody set up
    // refuses every login.
    bool codesSet = false;
    LoginAnswer loginAnswer = LoginAnswer::Accept;

    PanelIdentityText identity;
    PanelClock clock;
    std::string cloudDestination;

    uint8_t awayArmed = 0;  // bit j: partition j + 1
    uint8_t stayArmed = 0;
    std::array<uint8_t, 8> bypassed{};  // byte k bit j: zone 8k + j + 1
    std::array<uint8_t, 8> violated{};
    std::array<uint8_t, 8> tampered{};

    std::vector<uint8_t> eeprom;

    // The event log: a ring of 1000 records; a read sends the records from ring index
    // eventLogStart on, wrapping at 1000.
    int eventRecordSize = 9;
    std::vector<uint8_t> eventLog;
    int eventLogStart = 0;

    std::array<DoorInterface, kDoorInterfaces> doors{};
    std::array<WirelessHub, kWirelessHubs> hubs{};

    // Boot loader: while active the panel speaks only its menu and XModem; the received firmware
    // (whole 128-byte blocks, padding included) lands here and, when a path is set, in that file.
    bool bootLoaderActive = false;
    std::string firmwarePath;
    std::vector<uint8_t> firmware;
    bool firmwareComplete = false;

    // M350: locations of four characters in wire order, status and zone bits, 8 identity
    // characters (country 2, type 3, version 3).
    std::array<std::array<char, 4>, kM350Locations> locations{};
    uint16_t m350Status = 0;
    uint16_t m350Zones = 0;
    std::string m350Identity;

    // M355: 512 bytes of memory (two locations a byte, the lower location in the low nibble), the
    // arm state, the bypass map of zones 1-8, and the identity as it answers it (24 characters,
    // then the version text). A login sends the download code, a comma and the installer code,
    // each with its characters reversed.
    std::array<uint8_t, kM355Bytes> m355Memory{};
    bool m355Away = false;
    bool m355Stay = false;
    std::array<bool, kM355Zones> m355Bypassed{};
    std::string m355Identity;
    std::string m355Version;

    // What happened on the line, for tests to check.
    bool authenticated = false;
    int disconnects = 0;
    int rejectedFrames = 0;
};

// The firmware versions of `model` the program ships a layout for, newest first.
std::vector<std::string> FirmwareVersions(PanelModel model);

// The EEPROM size of a V-family firmware version ("2.80"); 0 for one the table lacks.
int VFamilyImageSize(const std::string& version);

// A panel of `model` with its factory identity, the factory image of the model and firmware in
// its EEPROM (the shipped layout's defaults; zeros when no layout ships for them) and the event
// log of eight weeks' use in its firmware's record form (historylog.h). `version` picks the
// V-family firmware ("2.80" by default) and the M355's ("1.00"; 1.02 otherwise).
PanelState MakePanelState(PanelModel model, const std::string& version = "2.80");

const char* ModelName(PanelModel model);

}  // namespace corvane::panelsim
