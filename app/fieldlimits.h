// How much text each typed field takes: the length its form gives it, never more than the record
// field it is stored in holds (one place is kept for the terminating NUL).
#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "abi/records.h"

namespace corvane::app {

// Units (UTF-16 code units, or bytes of an 8-bit field) a fixed text field of type `Field` holds.
template <typename Field>
constexpr int RoomOf(int wanted) {
    return std::min(wanted, int(std::extent_v<Field>) - 1);
}

struct FieldLimit {
    std::string_view control;
    int limit;
};

// The account wizard's text fields and the Account columns they fill.
inline constexpr FieldLimit kAccountFieldLimits[] = {
    {"txtCode", RoomOf<decltype(Account::Code)>(44)},
    {"txtName", RoomOf<decltype(Account::Name)>(99)},
    {"txtAddress1", RoomOf<decltype(Account::Address1)>(100)},
    {"txtAddress2", RoomOf<decltype(Account::Address2)>(100)},
    {"txtAddress3", RoomOf<decltype(Account::Address3)>(100)},
    {"txtAddress4", RoomOf<decltype(Account::Address4)>(100)},
    {"txtAddress5", RoomOf<decltype(Account::Address5)>(100)},
    {"txtTelephone", RoomOf<decltype(Account::Telephone)>(25)},
    {"txtEMail", RoomOf<decltype(Account::EMail)>(45)},
    {"txtFacsimile", RoomOf<decltype(Account::Facsimile)>(25)},
    {"txtGPSCoords", RoomOf<decltype(Account::GPSCoords)>(100)},
    {"cbxSerial", RoomOf<decltype(Account::Serial)>(100)},
    {"txtInstallerCode", RoomOf<decltype(Account::InstallerCode)>(6)},
    {"txtDownloadCode", RoomOf<decltype(Account::DownloadCode)>(6)},
    {"txtPanelTelNo", RoomOf<decltype(Account::PanelTelNo)>(25)},
    {"txtNUBOIMEINo", RoomOf<decltype(Account::IMEINumber)>(15)},
};

// The user and group dialogs' fields, in bytes of their 8-bit (UTF-8) columns. The password is
// stored hashed, so its box keeps the form's length alone.
inline constexpr FieldLimit kUserFieldLimits[] = {
    {"txtNewUserName", RoomOf<decltype(User::Name)>(44)},
    {"txtNewUserFullName", RoomOf<decltype(User::FullName)>(199)},
    {"txtNewUserPassword", 44},
    {"txtNewUserConfirmPassword", 44},
    {"txtNewUserEmail", RoomOf<decltype(User::EMail)>(99)},
    {"mmoNewUserComment", RoomOf<decltype(User::Comment)>(299)},
    {"txtUserGroupName", RoomOf<decltype(UserGroup::Name)>(49)},
    {"txtUserGroupDescription", RoomOf<decltype(UserGroup::Description)>(199)},
};

// The limit of `control` in `table`; 0 when it has none.
template <std::size_t N>
constexpr int LimitOf(const FieldLimit (&table)[N], std::string_view control) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table),
                     [control](const FieldLimit& row) { return row.control == control; });
    return found != std::end(table) ? found->limit : 0;
}

}  // namespace corvane::app
