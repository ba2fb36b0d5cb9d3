// The image layout of one panel model and firmware version, kept as a readable data file and
// loaded into PanelConfig when the database is generated. Format (tab-separated, '#' comments):
//
//   panel       <Panels.Name>
//   firmware    <firmware version, as in the Panels row>
//   image_size  <bytes in the panel image>
//   overlap     <Number> <Number>        (optional, repeatable: two locations that may share bits)
//   location    <Number> <Type> <EEPROM_Address> <EEPROM_BitOffset> <EEPROM_BitCount>
//
// Location lines come in address order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::database {

struct LayoutLocation {
    int32_t number = 0;
    int32_t type = 0;
    int32_t address = 0;
    int32_t bitOffset = 0;
    int32_t bitCount = 0;
    int line = 0;
};

struct LayoutFile {
    std::filesystem::path source;
    std::string panel;
    std::string firmware;
    int32_t imageSize = 0;
    std::set<std::pair<int32_t, int32_t>> allowedOverlaps;  // (smaller, larger) location numbers
    std::vector<LayoutLocation> locations;
};

// Throws ReferenceDataError on a malformed file.
LayoutFile LoadLayoutFile(const std::filesystem::path& path);

// Every broken invariant, one text each (empty when the layout holds):
// - each of `requiredNumbers` (the locations the pages use) has a row;
// - every row covers whole bytes (a row of 8 bits or more starts at bit 0 and is a whole number
//   of bytes; a smaller one stays inside its byte) and rows run in address order;
// - no two rows share a bit unless their locations are declared as an allowed overlap;
// - every row lies inside the image, and the image is as long as the firmware's template when
//   there is one (`templateImageSize`).
std::vector<std::string> CheckLayout(const LayoutFile& layout,
                                     const std::vector<int32_t>& requiredNumbers,
                                     std::optional<int32_t> templateImageSize);

}  // namespace corvane::database
