// The reference rows that ship with the client database, read from database/reference/:
// permissions.tsv, panels.tsv, usergroups.tsv, users.tsv, metadata.tsv, the layout files
// (layouts/*.layout, each with its factory template), further system templates
// (templates/*.template) and the rules the layouts keep (catalogue.tsv, pins.tsv, versions.tsv).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "abi/records.h"
#include "database/generator/layoutfile.h"
#include "database/generator/layoutrules.h"
#include "database/generator/templatefile.h"

namespace corvane::database {

struct ReferenceGroup {
    UserGroup group{};
    bool allKeys = false;           // linked to every permission key
    std::vector<std::string> keys;  // otherwise these
};

struct ReferenceUser {
    User user{};  // without a password: that is set when the database is generated
    std::string group;
};

struct ReferenceData {
    std::vector<UserGroupPermission> permissions;
    std::vector<Panel> panels;
    std::vector<ReferenceGroup> groups;
    std::vector<ReferenceUser> users;
    std::vector<std::string> versions;
    std::vector<LayoutFile> layouts;
    std::vector<TemplateFile> templates;  // the layouts' factory templates, then the files'
    LayoutRules layoutRules;
};

// Loads every file; throws ReferenceDataError on a malformed file or a text too long for its
// field.
ReferenceData LoadReferenceData(const std::filesystem::path& referenceFolder);

// Every broken invariant across the files: layouts and templates name a shipped model and one of
// its firmware versions, exactly one of each per model and version, the layout and template
// invariants, the layout rules, groups name shipped keys and users shipped groups.
std::vector<std::string> CheckReferenceData(const ReferenceData& data);

// The firmware versions of a Panels row's comma-separated list.
std::vector<std::string> SplitList(const std::string& text);

}  // namespace corvane::database
