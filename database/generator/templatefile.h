// A system template: a stored panel programming for one model and firmware version, kept as a
// readable data file. Format (tab-separated, '#' comments):
//
//   name         <TemplateName>
//   panel        <Panels.Name>
//   firmware     <firmware version>
//   created      <DateCreated text>            (optional)
//   description  <Description>                 (optional)
//   comment      <Comment>                     (optional)
//   byte         <image address> <Data text>   (one per image byte, from address 0 upwards)
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::database {

// The largest image a template or layout may describe (ten times the largest panel's). Every
// address, run and default is held inside it, so a crafted file cannot make the generator
// allocate or loop without bound.
inline constexpr int32_t kMaxImageBytes = 1 << 16;

struct TemplateByte {
    int32_t address = 0;
    std::string data;
    int line = 0;
};

struct TemplateFile {
    std::filesystem::path source;
    std::string name;
    std::string panel;
    std::string firmware;
    std::string created;
    std::string description;
    std::string comment;
    std::vector<TemplateByte> bytes;
};

// Throws ReferenceDataError on a malformed file.
TemplateFile LoadTemplateFile(const std::filesystem::path& path);

// Every broken invariant: addresses run from 0 upwards without gaps, and each Data text is
// present and fits its 63 characters.
std::vector<std::string> CheckTemplate(const TemplateFile& file);

}  // namespace corvane::database
