// The rows of the client database as plain fixed-size records. Host, plug-ins and converter share
// these definitions and hand records (and vectors of them) to each other byte for byte, so the
// layouts below are fixed: no pointers, natural alignment, row keys int64_t, other integers
// int32_t, flags one byte, texts NUL-terminated arrays whose width includes the terminator.
// Records built for a row start value-initialised (`Account account{};`): zero, except where a
// member gives its own default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One client site with its panel. Code, Name, InstallerCode, DownloadCode and IMEINumber are
// stored scrambled; IsScrambled says whether this copy holds them scrambled.
struct Account {
    uint8_t IsScrambled;
    int64_t Seq;
    int64_t Panels_Seq;
    char16_t Code[46];
    char16_t Name[101];
    char16_t Address1[101];
    char16_t Address2[101];
    char16_t Address3[101];
    char16_t Address4[101];
    char16_t Address5[101];
    char16_t GPSCoords[101];
    char16_t Telephone[26];
    char16_t Facsimile[26];
    char16_t Mobile[26];
    char16_t EMail[46];
    int32_t PrimaryContact;
    char16_t Firmware[51];
    char16_t Hardware[46];
    char16_t Serial[101];
    char16_t InstallDate[101];
    char16_t InstallerCode[46];
    char16_t DownloadCode[46];
    char16_t PanelTelNo[26];
    char16_t IPAddress[21];
    int32_t DefaultConn;
    char16_t Comments[256];
    char16_t CreateDate[101];
    char16_t PanelVersion[45];
    char16_t FirmwareDisplay[45];
    uint8_t isBackwardCompatible;
    char16_t IMEINumber[46];
    char PanelTypeName[10];  // in memory only: the panel model's name; never stored
};

// One stored image byte of an account. Type "D": Data is the byte in decimal; otherwise the
// first character of Data is the byte itself.
struct AccountConfig {
    int64_t Seq;
    int64_t Accounts_Seq;
    int32_t EEPROM_Address;
    char Data[64];
    char Type[5];
};

// One audit-log line. Type 0: a system line, 1: a user line.
struct ActionLog {
    int64_t Seq;
    char Description[200];
    int64_t Users_Seq;
    char Occured[25];
    int64_t Type;
};

// One card slot of an account joined with the name and comments of its tag.
struct DorvoCard {
    int64_t Seq;
    int64_t AccountsSeq;
    int64_t CardNo;
    char16_t Name[30];
    int32_t TagID;
    char16_t UserCode[8];
    int64_t DorvoSeq;
    char16_t Comments[255];
};

// A new door, built in memory or stored for a new account, is an access reader and a fire door
// and beeps when left open; its other options are off.
struct DorvoDoor {
    int64_t Seq;
    int64_t AccountsSeq;
    char16_t Name[45];
    int32_t DoorNo;
    int32_t Partition;
    int32_t Zone;
    int32_t NodeNumber;
    int32_t StrikeTime;
    int32_t AlarmTime;
    uint8_t DoorSwitch;
    uint8_t DisableBeep;
    uint8_t ArmedDeny;
    uint8_t AccessReader = 1;
    uint8_t ArmReader;
    uint8_t FireDoor = 1;
    uint8_t OfflineAccess;
    uint8_t LeftOpenBeep = 1;
    uint8_t ForcedOpenAlarm;
};

// An access level: DoorSeq is the door byte as eight '0'/'1' characters, most significant first.
struct DorvoLevel {
    int64_t Seq;
    int64_t AccountsSeq;
    char16_t Name[20];
    char16_t Description[50];
    char16_t DoorSeq[9];
};

// A stored panel event ("PANEL") or door access event ("DORVO").
struct EventLog {
    int64_t Seq;
    int64_t Accounts_Seq;
    char DateTime[250];
    char EventType[10];
    int32_t EventCode = -1;
    char EventDescription[250];
    char Reserve1[250];
    char Reserve2[250];
    char Reserve3[250];
    int32_t DoorInterface;
    // Room for every 32-bit card number in decimal (ten digits) and its terminator; the record's
    // size and offsets are those of a nine-digit field, the extra byte being former padding.
    char DorvoCard[11];
};

struct MetaData {
    int64_t Seq;
    char Version[64];
};

// A panel model. Firmware, Hardware and FirmwareDisplay are comma-separated lists.
struct Panel {
    int64_t Seq;
    char Name[45];
    char Library[45];
    char Firmware[4096];
    char Hardware[4096];
    char FirmwareDisplay[4096];
};

// One property of one location of a firmware version's image layout.
struct PanelConfig {
    int64_t Seq;
    int64_t Panels_Seq;
    int32_t Number;
    int32_t Type;
    int32_t EEPROM_Address;
    int32_t EEPROM_BitCount;
    int32_t EEPROM_BitOffset;
};

struct Template {
    int64_t Seq;
    int64_t Panels_Seq;
    char16_t TemplateName[128];
    char16_t FirmwareVersion[12];
    char16_t DateCreated[25];
    char16_t Comment[256];
    char16_t Description[256];
    int64_t IsSystem;
};

// One image byte of a template; Number is its image address, Data as in AccountConfig.
struct TemplateData {
    int64_t Seq;
    int64_t Templates_Seq;
    int32_t Number;
    char Data[64];
};

// A login user. Password holds the stored form the password functions make, never clear text.
struct User {
    int64_t Seq;
    char Name[45];
    char Password[45];
    int64_t UserGroups_Seq;
    char FullName[200];
    char EMail[100];
    char Comment[300];
};

struct UserAccount {
    int64_t Seq;
    int64_t Users_Seq;
    int64_t Accounts_Seq;
};

struct UserGroup {
    int64_t Seq;
    char Name[50];
    char Description[200];
};

// A permission key. Type 0: a system permission, otherwise a panel-programming one; lists are
// ordered by Weight.
struct UserGroupPermission {
    int64_t Seq;
    char Key[50];
    char Description[50];
    int64_t Type;
    int64_t Weight;
};

// A group holds a key when a link row joins them; UGPs_Seq is the UserGroupPermissions row.
struct UserGroupsUGP {
    int64_t Seq;
    int64_t UserGroups_Seq;
    int64_t UGPs_Seq;
};

// One remote slot of a wireless hub: 4 hubs of 16 remotes per account.
struct Skyra2Remote {
    int64_t Seq;
    int64_t Accounts_Seq;
    int32_t Hub_No;
    int32_t Remote_Index;
    char16_t Remote_ID[11];
    char16_t Remote_PN[7];
    char16_t User_Code[7];
    char16_t Btn_01_Cmd[4];
    char16_t Btn_01_Param[4];
    char16_t Btn_02_Cmd[4];
    char16_t Btn_02_Param[4];
    char16_t Btn_03_Cmd[4];
    char16_t Btn_03_Param[4];
    char16_t Btn_04_Cmd[4];
    char16_t Btn_04_Param[4];
    char16_t Btn_05_Cmd[4];
    char16_t Btn_05_Param[4];
    char16_t Btn_06_Cmd[4];
    char16_t Btn_06_Param[4];
    char16_t Btn_07_Cmd[4];
    char16_t Btn_07_Param[4];
    char16_t Btn_08_Cmd[4];
    char16_t Btn_08_Param[4];
};

// Host, plug-ins and converter read one another's records byte for byte: a layout change must be
// deliberate, so the sizes and key offsets are pinned here.
#define CORVANE_RECORD_LAYOUT(type, size)                                                \
    static_assert(sizeof(type) == (size), #type " size");                                \
    static_assert(std::is_trivially_copyable_v<type> && std::is_standard_layout_v<type>, \
                  #type " must copy byte for byte")
#define CORVANE_FIELD_AT(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "." #field " offset")

CORVANE_RECORD_LAYOUT(Account, 3664);
CORVANE_FIELD_AT(Account, Seq, 8);
CORVANE_FIELD_AT(Account, Panels_Seq, 16);
CORVANE_FIELD_AT(Account, Code, 24);
CORVANE_FIELD_AT(Account, PrimaryContact, 1780);
CORVANE_FIELD_AT(Account, Firmware, 1784);
CORVANE_FIELD_AT(Account, InstallerCode, 2382);
CORVANE_FIELD_AT(Account, DownloadCode, 2474);
CORVANE_FIELD_AT(Account, DefaultConn, 2660);
CORVANE_FIELD_AT(Account, isBackwardCompatible, 3558);
CORVANE_FIELD_AT(Account, IMEINumber, 3560);
CORVANE_FIELD_AT(Account, PanelTypeName, 3652);

CORVANE_RECORD_LAYOUT(AccountConfig, 96);
CORVANE_FIELD_AT(AccountConfig, Accounts_Seq, 8);
CORVANE_FIELD_AT(AccountConfig, EEPROM_Address, 16);
CORVANE_FIELD_AT(AccountConfig, Data, 20);
CORVANE_FIELD_AT(AccountConfig, Type, 84);

CORVANE_RECORD_LAYOUT(ActionLog, 256);
CORVANE_FIELD_AT(ActionLog, Users_Seq, 208);
CORVANE_FIELD_AT(ActionLog, Type, 248);

CORVANE_RECORD_LAYOUT(DorvoCard, 624);
CORVANE_FIELD_AT(DorvoCard, CardNo, 16);
CORVANE_FIELD_AT(DorvoCard, TagID, 84);
CORVANE_FIELD_AT(DorvoCard, DorvoSeq, 104);
CORVANE_FIELD_AT(DorvoCard, Comments, 112);

CORVANE_RECORD_LAYOUT(DorvoDoor, 144);
CORVANE_FIELD_AT(DorvoDoor, DoorNo, 108);
CORVANE_FIELD_AT(DorvoDoor, StrikeTime, 124);
CORVANE_FIELD_AT(DorvoDoor, DoorSwitch, 132);
CORVANE_FIELD_AT(DorvoDoor, ForcedOpenAlarm, 140);

CORVANE_RECORD_LAYOUT(DorvoLevel, 176);
CORVANE_FIELD_AT(DorvoLevel, DoorSeq, 156);

CORVANE_RECORD_LAYOUT(EventLog, 1296);
CORVANE_FIELD_AT(EventLog, EventCode, 276);
CORVANE_FIELD_AT(EventLog, DoorInterface, 1280);
CORVANE_FIELD_AT(EventLog, DorvoCard, 1284);

CORVANE_RECORD_LAYOUT(MetaData, 72);

CORVANE_RECORD_LAYOUT(Panel, 12392);
CORVANE_FIELD_AT(Panel, Firmware, 98);
CORVANE_FIELD_AT(Panel, FirmwareDisplay, 8290);

CORVANE_RECORD_LAYOUT(PanelConfig, 40);
CORVANE_FIELD_AT(PanelConfig, Number, 16);
CORVANE_FIELD_AT(PanelConfig, EEPROM_Address, 24);
CORVANE_FIELD_AT(PanelConfig, EEPROM_BitCount, 28);
CORVANE_FIELD_AT(PanelConfig, EEPROM_BitOffset, 32);

CORVANE_RECORD_LAYOUT(Template, 1384);
CORVANE_FIELD_AT(Template, TemplateName, 16);
CORVANE_FIELD_AT(Template, IsSystem, 1376);

CORVANE_RECORD_LAYOUT(TemplateData, 88);
CORVANE_FIELD_AT(TemplateData, Number, 16);
CORVANE_FIELD_AT(TemplateData, Data, 20);

CORVANE_RECORD_LAYOUT(User, 712);
CORVANE_FIELD_AT(User, Password, 53);
CORVANE_FIELD_AT(User, UserGroups_Seq, 104);
CORVANE_FIELD_AT(User, FullName, 112);
CORVANE_FIELD_AT(User, Comment, 412);

CORVANE_RECORD_LAYOUT(UserAccount, 24);
CORVANE_RECORD_LAYOUT(UserGroup, 264);

CORVANE_RECORD_LAYOUT(UserGroupPermission, 128);
CORVANE_FIELD_AT(UserGroupPermission, Type, 112);
CORVANE_FIELD_AT(UserGroupPermission, Weight, 120);

CORVANE_RECORD_LAYOUT(UserGroupsUGP, 24);

CORVANE_RECORD_LAYOUT(Skyra2Remote, 208);
CORVANE_FIELD_AT(Skyra2Remote, Hub_No, 16);
CORVANE_FIELD_AT(Skyra2Remote, Remote_ID, 24);
CORVANE_FIELD_AT(Skyra2Remote, Btn_08_Param, 194);

#undef CORVANE_RECORD_LAYOUT
#undef CORVANE_FIELD_AT
