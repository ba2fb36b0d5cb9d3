// The file in which the database generator leaves the generated password of the user "admin",
// beside the database; it holds a working password only until that password is changed.
#pragma once

namespace corvane::database {

inline constexpr char kAdminPasswordFileName[] = "admin-password.txt";
inline constexpr char kAdminUserName[] = "admin";

}  // namespace corvane::database
