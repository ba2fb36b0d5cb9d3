// The groups of event codes that the firmware versions add to their tables. Names are the panel's
// own texts, spelling included.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::eventlog::layers {

// The flags are 0 or 1 and are copied as they stand into EventCodeEntry, except that
// AddSystemEvents may set the partition of code 65. Name views a string literal, so a row owns no
// memory.
struct CodeRow {
    int32_t Code;
    std::string_view Name;
    uint8_t HasPartition;
    uint8_t HasNumber;
};

// A code with a text and no flags. These rows fill maps of their own, so a code may also occur
// among the events: 0 is "CLOSE - USER" there and "PERMITTED" in kAccessEvents.
struct TextRow {
    int32_t Code;
    std::string_view Text;
};

// Codes 0 to 12 carry both partition and number, 13 to 20 neither, 21 and 22 a number only. The
// run stops before 23 because AddBatteryEvent picks the form of that code.
inline constexpr CodeRow kBaseEvents[] = {
    {0, "CLOSE - USER", 1, 1},
    {1, "STAY CLOSE - USER", 1, 1},
    {2, "OPEN - USER", 1, 1},
    {3, "CANCEL - USER", 1, 1},
    {4, "ACCESS - USER", 1, 1},
    {5, "ZONE VIOLATE - ZONE NUM", 1, 1},
    {6, "ZONE ALARM RESTORE - ZONE NUM", 1, 1},
    {7, "ZONE BYPASS - ZONE NUM", 1, 1},
    {8, "ZONE FORCE - ZONE NUM", 1, 1},
    {9, "ZONE TAMPER - ZONE NUM", 1, 1},
    {10, "ZONE TAMPER RESTORE - ZONE NUM", 1, 1},
    {11, "ZONE SHUTDOWN - ZONE NUM", 1, 1},
    {12, "ZONE SHUTDOWN RESTORE - ZONE NUM", 1, 1},
    {13, "AC FAIL", 0, 0},
    {14, "COMS FAIL", 0, 0},
    {15, "LINE TAMPER", 0, 0},
    {16, "SIREN FAIL", 0, 0},
    {17, "BATTERY LOW", 0, 0},
    {18, "AUX12V FUSE", 0, 0},
    {19, "INSTALLER RESET", 0, 0},
    {20, "BOX TAMPER", 0, 0},
    {21, "BUS DEVICE TAMPER", 0, 1},
    {22, "BUS COMMS FAIL", 0, 1},
};

// Code 23 comes in one of two forms.
inline constexpr CodeRow kLowBatteryEvent[] = {
    {23, "LOW BATTERY", 0, 0},
};
// Differs from the other form in its flag as well as its name: this one has a number. Only one
// form can be in a map, since a code that is present already is not replaced.
inline constexpr CodeRow kBusDeviceBatteryEvent[] = {
    {23, "BUS DEVICE BATTERY FAIL", 0, 1},
};

// Code 65 has its partition only where the firmware bypasses zones by partition; its row carries
// the partition flag clear and the layer sets it.
inline constexpr int32_t kBypassPartitionCode = 65;
// Codes 24 to 34 are the restores of 13 to 23, each 11 higher: BOX TAMPER is 20 and its restore
// 31. Add these rows through AddSystemEvents; plain AddEvents would leave code 65 without its
// partition on every firmware.
inline constexpr CodeRow kSystemEvents[] = {
    {24, "AC RESTORE", 0, 0},
    {25, "COMS RESTORE", 0, 0},
    {26, "LINE TAMPER RESTORE", 0, 0},
    {27, "SIREN RESTORE", 0, 0},
    {28, "BATTERY RESTORE", 0, 0},
    {29, "AUX12V RESTORE", 0, 0},
    {30, "INSTALLER RESET RESTORE", 0, 0},
    {31, "BOX TAMPER RESTORE", 0, 0},
    {32, "BUS DEVICE TAMPER RESTORE", 0, 1},
    {33, "BUS COMMS FAIL RESTORE", 0, 1},
    {34, "BUS DEVICE BATTERY RESTORE", 0, 1},
    {35, "DEDICATED PANIC", 0, 0},
    {36, "AUTO TEST", 0, 1},
    {37, "DOWNLOAD", 0, 0},
    {38, "DURESS - USER", 1, 1},
    {39, "PANIC", 1, 1},
    {40, "KP FIRE", 1, 0},
    {41, "KP MEDICAL", 1, 0},
    {42, "KP LOCKOUT", 1, 0},
    {43, "CANCEL AUTO ARM - USER", 1, 1},
    {44, "USER CODE CHANGE", 0, 0},
    {45, "INSTALLER MODE", 0, 0},
    {46, "DEFAULT USER", 0, 0},
    {47, "POWER UP", 0, 0},
    {48, "DEFAULT PANEL", 0, 0},
    {49, "AUX OP CHANGE", 0, 0},
    {50, "AC CLOCK", 0, 0},
    {51, "EXTERNAL CLOCK", 0, 0},
    {52, "INSTALLER CHANGE", 0, 0},
    {53, "VERIFIED ALARM", 0, 0},
    {54, "STAY OPEN - USER", 1, 1},
    {55, "KEY CODE", 0, 0},
    {56, "ENTRY CARD CODE", 0, 0},
    {57, "EXIT CARD CODE", 0, 0},
    {58, "KEY HOLD", 0, 0},
    {59, "KEY PRESS", 0, 0},
    {60, "RX EDIT DATA", 0, 0},
    {61, "DTMF DOOR", 0, 0},
    {62, "REMOTE CODE", 0, 0},
    {63, "GOT HS", 1, 0},
    {64, "192 DAYS PASSED", 1, 0},
    {65, "USER BYPASSED ZONES - USER", 0, 1},
    {66, "DMTF LOGIN - USER", 0, 1},
    {67, "DOWNLOAD LOGIN FAIL", 0, 0},
};

// The restores 72 to 75 are each 4 above their fault, so 70 RF RECEIVER JAM pairs with 74. Code 76
// is the one row here with a partition.
inline constexpr CodeRow kRadioEvents[] = {
    {68, "RF DETECTOR LOW BATTERY", 0, 1},
    {69, "RF DETECTOR SUPERVISION LOSS", 0, 1},
    {70, "RF RECEIVER JAM", 0, 1},
    {71, "RF DETECTOR LOW RSSI", 0, 1},
    {72, "RF DETECTOR LOW BATTERY RESTORE", 0, 1},
    {73, "RF DETECTOR SUPERVISION LOSS RESTORE", 0, 1},
    {74, "RF RECEIVER JAM RESTORE", 0, 1},
    {75, "RF DETECTOR LOW RSSI RESTORE", 0, 1},
    {76, "USER MENU ACCESS -- USER NO.", 1, 1},
};

// Neither row has a partition or a number.
inline constexpr CodeRow kTimeStampEvents[] = {
    {77, "STAY ZONE", 0, 0},
    {78, "TIME STAMP", 0, 0},
};

// Three faults and then their restores, each 3 higher: 80 LOW BATT pairs with 83 BATT RESTORE. All
// six have a number and no partition.
inline constexpr CodeRow kPowerSupplyEvents[] = {
    {79, "MONITORED POWER SUPPLY AC FAIL", 0, 1},
    {80, "MONITORED POWER SUPPLY LOW BATT", 0, 1},
    {81, "MONITORED POWER SUPPLY FUSE FAIL", 0, 1},
    {82, "MONITORED POWER SUPPLY AC RESTORE", 0, 1},
    {83, "MONITORED POWER SUPPLY BATT RESTORE", 0, 1},
    {84, "MONITORED POWER SUPPLY FUSE RESTORE", 0, 1},
};

// Code 87 is the counterpart of 65 but has its partition flag set in the row, so it needs no
// firmware switch. Code 86 has neither flag.
inline constexpr CodeRow kDelayEvents[] = {
    {85, "EXIT DELAY", 1, 1},
    {86, "DTMF LOGIN LOCKOUT", 0, 0},
    {87, "USER UNBYPASSED ZONES", 1, 1},
    {88, "ENTRY DELAY", 1, 1},
};

// FORCED DOOR is also access event 19; the two live in separate maps and do not clash.
inline constexpr CodeRow kCrossZoneEvents[] = {
    {89, "CROSS ZONE TRIGGERED", 1, 1},
    {90, "FORCED DOOR", 1, 1},
};

// The two arming rows have a number only, while 93 and 94 have a partition too.
inline constexpr CodeRow kWirelessArmingEvents[] = {
    {91, "RECEIVED AN ARMING TAG", 0, 1},
    {92, "RECEIVED AN ARMING REMOTE BUTTON", 0, 1},
    {93, "REMOTE PANIC", 1, 1},
    {94, "TAMPER ALARM", 1, 1},
};

// A group of one, so that it can be added without the wireless rows before it.
inline constexpr CodeRow kFireAlarmEvent[] = {
    {95, "FIRE ALARM", 0, 1},
};

// Stands apart from the run that ends at 95; codes 96 to 254 have no event row here.
inline constexpr CodeRow kNoEvent[] = {
    {255, "NO EVENT", 0, 0},
};

// These codes are keys of ArmMethodNames and not of CodeNames, so looking one up among the events
// finds nothing.
inline constexpr TextRow kArmMethodTexts[] = {
    {129, "ARMED STATE TOGGLED BY ZONE"},
    {130, "ARMED BY 1 KEY"},
    {131, "ARMED BY 5 KEY"},
    {132, "ARMED BY 6 KEY"},
    {133, "AUTO ARM"},
    {134, "ARMED STATE TOGGLED BY DOWNLOAD SW"},
    {135, "DISARMED BY KEYPAD FIRE KEY"},
    {136, "DISARMED BY FIRE ZONE"},
};

// The codes jump from 4 to 16, so 5 to 15 have no text and a lookup must allow for a miss.
inline constexpr TextRow kAccessEvents[] = {
    {0, "PERMITTED"},
    {1, "PERMITTED WHILE DOOR INTERACE OFFLINE"},
    {2, "DENIED - DOOR INTERFACE WAS OFFLINE"},
    {3, "DENIED - PARTITION WAS ARMED"},
    {4, "DENIED - NOT ALLOWED THROUGH DOOR"},
    {16, "UNKNOWN CARD"},
    {17, "EXIT PUSH BUTTON PRESSED"},
    {18, "TAMPER"},
    {19, "FORCED DOOR"},
    {20, "DOOR LEFT OPEN"},
    {21, "DOOR REQUESTED TO KEEP OPEN"},
    {22, "DOOR RETURNED TO NORMAL OPERATION"},
    {23, "POWER UP"},
    {24, "WATCHDOG RESET"},
    {25, "BROWNOUT RESET"},
    {26, "SOFTWARE RESET"},
    {27, "STACK OVERFLOW RESET"},
    {28, "STACK UNDERFLOW RESET"},
    {29, "FIRE DOOR OPEN"},
};

}  // namespace corvane::eventlog::layers
