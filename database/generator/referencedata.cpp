/*
 * Reads the reference folder into one ReferenceData value and then checks that value as a whole.
 * Loading stops with an exception at the first malformed row, while checking gathers each broken
 * rule as a text, so one run can report several problems together. Rows come from ReadTsvFile,
 * pass a field count check and are then copied into fixed-size record fields. The checks fill sets
 * of model and version pairs, permission keys and group names, and later checks look names up in
 * those sets, so their order matters.
 */
#include "database/generator/referencedata.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "database/generator/tsvfile.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;

// N is deduced from the array passed in, so the limit follows the record's declaration. Text that
// does not fit is refused rather than cut short.
template <size_t N>
void CopyField(const fs::path& path, const TsvRow& row, char (&field)[N], const std::string& text) {
    // One byte stays reserved for the terminating zero: a 64-byte field takes 63 characters, and a
    // text of 64 already fails.
    if (text.size() >= N) {
        FailAt(path, row.line, "\"" + text + "\" is longer than " + std::to_string(N - 1));
    }
    // Clearing the whole field first supplies the terminator and leaves no stale bytes after a
    // short text.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
}

// The files of one kind in name order, so generation does not depend on the folder's order.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list instead of an error; absent layouts or templates then
    // show up in CheckReferenceData, per firmware version.
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Returns null for an unknown name. The pointer refers into data.panels, so it holds only while
// that vector is unchanged.
const Panel* FindPanel(const ReferenceData& data, const std::string& name) {
    const auto found = std::find_if(data.panels.begin(), data.panels.end(),
                                    [&name](const Panel& panel) { return name == panel.Name; });
    return found != data.panels.end() ? &*found : nullptr;
}

// Shared by layouts and templates, each with its own `seen` set. The caller later uses that set to
// find versions that have no file.
void CheckModelVersion(const ReferenceData& data, const fs::path& source, const std::string& panel,
                       const std::string& firmware, std::set<std::string>& seen,
                       std::vector<std::string>& problems) {
    const Panel* row = FindPanel(data, panel);
    if (row == nullptr) {
        problems.push_back(source.string() + ": no panel model \"" + panel + "\"");
        // Without a panel row there is no version list to compare with, so the pair is not
        // recorded in `seen` either.
        return;
    }
    const auto versions = SplitList(row->Firmware);
    if (std::find(versions.begin(), versions.end(), firmware) == versions.end()) {
        problems.push_back(source.string() + ": " + panel + " has no firmware \"" + firmware +
                           "\"");
    }
    // The tab separates model and version unambiguously, since ReadTsvFile splits at tabs and no
    // field it returns can contain one. The lookups in CheckReferenceData must build the same key.
    if (!seen.insert(panel + "\t" + firmware).second) {
        problems.push_back(source.string() + ": a second file for " + panel + " " + firmware);
    }
}

}  // namespace

// Empty text gives an empty list, not one empty item. Empty items between or after commas are
// kept: "a,,b" gives "a", "", "b", and "a," gives "a", "". Spaces are not trimmed.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const size_t comma = text.find(',', start);
        // For the last item comma is npos, and substr clamps the huge length to the end of the
        // text.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return items;
}

// The sections fill separate members and do not look at each other; references between files are
// left to CheckReferenceData.
ReferenceData LoadReferenceData(const fs::path& folder) {
    ReferenceData data;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

    const fs::path permissions = folder / "permissions.tsv";
    for (const TsvRow& row : ReadTsvFile(permissions)) {
        RequireFieldCount(permissions, row, 4);
        UserGroupPermission key{};
        CopyField(permissions, row, key.Key, row.fields[0]);
        CopyField(permissions, row, key.Description, row.fields[1]);
        key.Type = ParseInteger(permissions, row, 2, 0, kMax);
        key.Weight = ParseInteger(permissions, row, 3, 0, kMax);
        data.permissions.push_back(key);
    }

    const fs::path panels = folder / "panels.tsv";
    for (const TsvRow& row : ReadTsvFile(panels)) {
        RequireFieldCount(panels, row, 5);
        // The row is filled in place through this reference, which stays valid because no other
        // panel is added before the next iteration.
        Panel& panel = data.panels.emplace_back();
        CopyField(panels, row, panel.Name, row.fields[0]);
        CopyField(panels, row, panel.Library, row.fields[1]);
        CopyField(panels, row, panel.Firmware, row.fields[2]);
        CopyField(panels, row, panel.Hardware, row.fields[3]);
        CopyField(panels, row, panel.FirmwareDisplay, row.fields[4]);
    }

    const fs::path groups = folder / "usergroups.tsv";
    for (const TsvRow& row : ReadTsvFile(groups)) {
        RequireFieldCount(groups, row, 3);
        ReferenceGroup group;
        CopyField(groups, row, group.group.Name, row.fields[0]);
        CopyField(groups, row, group.group.Description, row.fields[1]);
        // A lone "*" stands for every key and leaves `keys` empty. Within a longer list it would
        // be taken as an ordinary key name.
        group.allKeys = row.fields[2] == "*";
        if (!group.allKeys) {
            group.keys = SplitList(row.fields[2]);
        }
        data.groups.push_back(std::move(group));
    }

    const fs::path users = folder / "users.tsv";
    for (const TsvRow& row : ReadTsvFile(users)) {
        RequireFieldCount(users, row, 5);
        ReferenceUser user;
        CopyField(users, row, user.user.Name, row.fields[0]);
        user.group = row.fields[1];
        CopyField(users, row, user.user.FullName, row.fields[2]);
        CopyField(users, row, user.user.EMail, row.fields[3]);
        CopyField(users, row, user.user.Comment, row.fields[4]);
        data.users.push_back(std::move(user));
    }

    const fs::path metadata = folder / "metadata.tsv";
    for (const TsvRow& row : ReadTsvFile(metadata)) {
        RequireFieldCount(metadata, row, 1);
        // This record is only a measure: copying into it rejects a version text too long for its
        // field, while the text itself is what gets stored.
        MetaData version{};
        CopyField(metadata, row, version.Version, row.fields[0]);
        data.versions.push_back(row.fields[0]);
    }

    for (const fs::path& file : FilesWithExtension(folder / "layouts", ".layout")) {
        data.layouts.push_back(LoadLayoutFile(file));
        // A layout may yield no factory template. Those that do are added before the files of the
        // templates folder, an order that decides which size counts when two templates share a
        // version.
        if (auto factory = FactoryTemplate(data.layouts.back())) {
            data.templates.push_back(std::move(*factory));
        }
    }
    for (const fs::path& file : FilesWithExtension(folder / "templates", ".template")) {
        data.templates.push_back(LoadTemplateFile(file));
    }
    data.layoutRules = LoadLayoutRules(folder);
    return data;
}

// An empty result means that no rule was found broken. Templates are checked before layouts
// because the layout check needs the template sizes.
std::vector<std::string> CheckReferenceData(const ReferenceData& data) {
    std::vector<std::string> problems;
    if (data.versions.empty()) {
        problems.push_back("metadata.tsv: the database version is missing");
    }

    std::set<std::string> templateVersions;
    std::map<std::string, int32_t> templateSizes;
    for (const TemplateFile& file : data.templates) {
        CheckModelVersion(data, file.source, file.panel, file.firmware, templateVersions, problems);
        const auto found = CheckTemplate(file);
        problems.insert(problems.end(), found.begin(), found.end());
        // emplace keeps the first size for a version. A second template is already reported by
        // CheckModelVersion and does not replace it.
        templateSizes.emplace(file.panel + "\t" + file.firmware,
                              static_cast<int32_t>(file.bytes.size()));
    }

    std::set<std::string> layoutVersions;
    for (const LayoutFile& layout : data.layouts) {
        CheckModelVersion(data, layout.source, layout.panel, layout.firmware, layoutVersions,
                          problems);
        // Stays empty when no template matches, so the layout is still checked, only without a
        // size to compare with.
        std::optional<int32_t> templateSize;
        if (const auto size = templateSizes.find(layout.panel + "\t" + layout.firmware);
            size != templateSizes.end()) {
            templateSize = size->second;
        }
        const auto found = CheckLayout(layout, {}, templateSize);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // Runs over the whole set at once, since steps and copies relate one layout to another.
    const auto broken = CheckLayoutRules(data.layouts, data.layoutRules);
    problems.insert(problems.end(), broken.begin(), broken.end());
    // Every version that has a plug-in needs its rows and its system template.
    for (const Panel& panel : data.panels) {
        for (const std::string& firmware : SplitList(panel.Firmware)) {
            // This is the reverse of CheckModelVersion: that one finds files without a listed
            // version, this one listed versions without a file. With firmware "1.0,1.1" and a
            // layout for 1.0 only, 1.1 is reported.
            const std::string key = std::string(panel.Name) + "\t" + firmware;
            if (!layoutVersions.contains(key)) {
                problems.push_back(std::string(panel.Name) + " " + firmware + ": no layout");
            }
            if (!templateVersions.contains(key)) {
                problems.push_back(std::string(panel.Name) + " " + firmware +
                                   ": no system template");
            }
        }
    }

    // Collects the keys while looking for duplicates; the group check below needs the finished
    // set.
    std::set<std::string> keys;
    for (const UserGroupPermission& key : data.permissions) {
        if (!keys.insert(key.Key).second) {
            problems.push_back(std::string("permissions.tsv: key ") + key.Key + " is listed twice");
        }
    }
    std::set<std::string> groups;
    for (const ReferenceGroup& group : data.groups) {
        groups.insert(group.group.Name);
        // Groups linked to every key have an empty list here, so nothing is looked up for them.
        for (const std::string& key : group.keys) {
            if (!keys.contains(key)) {
                problems.push_back("usergroups.tsv: group " + std::string(group.group.Name) +
                                   " names no shipped key " + key);
            }
        }
    }
    // Needs the names of all groups, hence the separate loop after the one above.
    for (const ReferenceUser& user : data.users) {
        if (!groups.contains(user.group)) {
            problems.push_back("users.tsv: user " + std::string(user.user.Name) +
                               " names no shipped group " + user.group);
        }
    }
    return problems;
}

}  // namespace corvane::database
