// The image layout of one panel model and firmware version with its factory-default image, kept
// as a readable data file. It is loaded into PanelConfig (the rows) and into the system template
// (the factory image) when the database is generated. Format (tab-separated, '#' comments; a
// last field that begins with '#' is a comment too):
//
//   panel        <Panels.Name>
//   firmware     <firmware version, as in the Panels row>
//   image_size   <bytes in the panel image>
//   template     <TemplateName of the system template>        (optional: no template without it)
//   description  <its Description>                             (optional)
//   data         decimal | character    (how a template byte is written: "12", or the character
//                                        itself; decimal when absent)
//   overlap      <Number> <Number>      (optional, repeatable: two locations that may share bytes)
//   loc          <Numbers> <Kind> <Address> <Bytes> <Default>
//   byte         <Address> <Default>    (a factory byte that no location owns)
//   location     <Number> <Type> <EEPROM_Address> <EEPROM_BitOffset> <EEPROM_BitCount>
//
// A `loc` line places one location, or a run of consecutive numbers ("801-864") one after the
// other, each <Bytes> long from <Address> on. Kind B (bytes), D (digits) and T (bit text) give
// one 8-bit row a byte; D1 gives digits held in one row of all the bytes. A location may have
// several `loc` lines; its bytes run in address order. <Default> is the factory image of each
// location: space-separated byte values (decimal, 0x.. or 'characters'), each may end in *count,
// repeated to fill the location. `location` lines give one row as it is, with no default.
// Lines come in address order; bytes no line gives are 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/generator/templatefile.h"

namespace corvane::database {

// The most rows a layout may hold: one a bit of the largest image. Factory bytes are bounded
// the same way.
inline constexpr int64_t kMaxLayoutRows = int64_t{kMaxImageBytes} * 8;
inline constexpr int64_t kMaxLayoutDefaultBytes = int64_t{kMaxImageBytes} * 8;

struct LayoutLocation {
    int32_t number = 0;
    int32_t type = 0;
    int32_t address = 0;
    int32_t bitOffset = 0;
    int32_t bitCount = 0;
    int line = 0;
};

// A factory byte value laid down from `address` on.
struct LayoutDefault {
    int32_t address = 0;
    std::vector<uint8_t> bytes;
    int line = 0;
};

enum class TemplateDataForm { Decimal, Character };

struct LayoutFile {
    std::filesystem::path source;
    std::string panel;
    std::string firmware;
    int32_t imageSize = 0;
    std::string templateName;
    std::string templateDescription;
    TemplateDataForm dataForm = TemplateDataForm::Decimal;
    std::set<std::pair<int32_t, int32_t>> allowedOverlaps;  // (smaller, larger) location numbers
    std::vector<LayoutLocation> locations;                  // the rows, in file order
    std::vector<LayoutDefault> defaults;                    // in file order
};

// Throws ReferenceDataError on a malformed file.
LayoutFile LoadLayoutFile(const std::filesystem::path& path);

// Every broken invariant, one text each (empty when the layout holds):
// - each of `requiredNumbers` (the locations the pages use) has a row;
// - every row covers whole bytes (a row of 8 bits or more starts at bit 0 and is a whole number
//   of bytes; a smaller one stays inside its byte), a location's rows run in ascending addresses
//   and the lines of the file in address order;
// - no two rows share a bit unless their locations are declared as an allowed overlap;
// - every row and every default lies inside the image, and the image is as long as the
//   firmware's template when there is one (`templateImageSize`).
std::vector<std::string> CheckLayout(const LayoutFile& layout,
                                     const std::vector<int32_t>& requiredNumbers,
                                     std::optional<int32_t> templateImageSize);

// The factory image: image_size bytes, 0 where no default is given. Defaults outside the image
// are left out (the checker names them).
std::vector<uint8_t> FactoryImage(const LayoutFile& layout);

// The system template the layout describes (one byte a row from address 0), or nothing when the
// file names no template.
std::optional<TemplateFile> FactoryTemplate(const LayoutFile& layout);

// The layout file of a model and firmware version in a reference folder
// (layouts/<panel>-<firmware>.layout).
std::filesystem::path LayoutFilePath(const std::filesystem::path& referenceFolder,
                                     const std::string& panel, const std::string& firmware);

// The rows of a location, in address order.
std::vector<LayoutLocation> RowsOf(const LayoutFile& layout, int32_t number);

}  // namespace corvane::database
