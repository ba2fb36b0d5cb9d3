// One text of a program's or module's version block (see versionblock.h), the counterpart of a
// version resource's string table.
#pragma once

#include <string>

namespace corvane::common {

// The value of `stringName` ("FileVersion", "ProductVersion", "ProductName", "CompanyName") in the
// version block of the file `fileName`; the name "0" stands for the running program. A file that
// cannot be read or has no block, or a block without the name, gives an empty text. Never throws.
std::string GetFileVersionString(const std::string& fileName,
                                 const std::string& stringName) noexcept;

}  // namespace corvane::common
