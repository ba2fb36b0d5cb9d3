/*
 * Looks up the image size, family and tabled value of a firmware version, and hands out the step
 * tables for both directions. The three lookups go through Find, which searches one list gathered
 * from the build profiles on first use. The step tables are constants and are not checked against
 * that list, so a new version needs a size entry as well as its rows here; without the entry its
 * size reads as 0.
 */
#include "converter/versionfunction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "converter/steps.h"
#include "plugin/builds/buildprofiles.h"

namespace corvane::converter {
namespace {

// Versions compare within this tolerance; every two known versions lie at least 0.01 apart.
constexpr float kVersionTolerance = 0.0001f;

struct VersionSize {
    float version;
    int32_t imageSize;
    std::string_view family;  // the protocol model of the builds that run it
};

// The image size of every version a V90-protocol or M355 build runs, from the builds' profiles.
std::vector<VersionSize> MakeConverterImageSizes() {
    std::vector<VersionSize> sizes;
    const auto add = [&sizes](std::string_view text, int32_t imageSize, std::string_view family) {
        float version = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
        // Parsing has to use up the whole text, so "2.8b" raises the error instead of passing as
        // 2.8.
        if (error != std::errc() || end != text.data() + text.size()) {
            throw std::logic_error("A build's version text is not a number: " + std::string(text));
        }
        // Builds may share a version: the first one listed sets its size and family, later ones
        // are ignored.
        const bool known = std::any_of(sizes.begin(), sizes.end(), [version](const VersionSize& s) {
            return std::fabs(s.version - version) <= kVersionTolerance;
        });
        if (!known) {
            sizes.push_back({version, imageSize, family});
        }
    };
    for (const plugin::BuildProfile& profile : plugin::BuildProfiles()) {
        const std::string_view model = profile.protocolModel;
        if (model == "V90" || model == "M355") {
            add(profile.versionText, profile.imageLength, model);
        }
    }
    // The M355 firmware 1.00 runs on the 1.02 build (its forwarding module), with that image.
    add("1.00", plugin::RequireBuildProfile("GUIM355102").imageLength, "M355");
    return sizes;
}

// Built by the first lookup and kept from then on. An exception from a bad profile leaves that
// lookup, and the next one builds again.
const std::vector<VersionSize>& ConverterImageSizes() {
    static const std::vector<VersionSize> sizes = MakeConverterImageSizes();
    return sizes;
}

// Rows in the order the chain searches them.
constexpr ConversionStep kUpgrades[] = {
    {1.0f, 1.02f, 0.0f, UpgradeM355From100}, {1.05f, 1.06f, 0.0f, Upgrade105To106},
    {1.06f, 1.08f, 1.05f, Upgrade106To108},  {1.08f, 2.0f, 1.06f, Upgrade108To200},
    {2.0f, 2.1f, 1.08f, Upgrade200To210},    {2.1f, 2.3f, 2.0f, Upgrade210To230},
    {2.3f, 2.4f, 2.1f, Upgrade230To240},     {2.4f, 2.5f, 2.3f, Upgrade240To250},
    {2.5f, 2.6f, 2.4f, Upgrade250To260},     {2.6f, 2.7f, 2.5f, Upgrade260To270},
    {2.7f, 2.8f, 2.6f, Upgrade270To280},
};

// Going from 2.3 to 2.0 uses the 2.3 row, which leads to 2.1, and then the 2.1 row. The 1.02 row
// leads only to 1.0, so no chain crosses between M355 and V90. 1.0 and 1.05 have no row because
// nothing lies below them.
constexpr ConversionStep kDowngrades[] = {
    {1.02f, 0.0f, 1.0f, DowngradeM355To100}, {1.06f, 1.08f, 1.05f, Downgrade106To105},
    {1.08f, 2.0f, 1.06f, Downgrade108To106}, {2.0f, 2.1f, 1.08f, Downgrade200To108},
    {2.1f, 2.3f, 2.0f, Downgrade210To200},   {2.3f, 2.4f, 2.1f, Downgrade230To210},
    {2.4f, 2.5f, 2.3f, Downgrade240To230},   {2.5f, 2.6f, 2.4f, Downgrade250To240},
    {2.6f, 2.7f, 2.5f, Downgrade260To250},   {2.7f, 2.8f, 2.6f, Downgrade270To260},
    {2.8f, 0.0f, 2.7f, Downgrade280To270},
};

// The pointer goes into the shared list, which is not changed once built, so it stays valid.
const VersionSize* Find(float version) {
    for (const VersionSize& entry : ConverterImageSizes()) {
        if (std::fabs(entry.version - version) <= kVersionTolerance) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

int32_t ImageSizeForVersion(float version) {
    const VersionSize* entry = Find(version);
    return entry != nullptr ? entry->imageSize : 0;
}

std::string_view ImageFamilyOfVersion(float version) {
    const VersionSize* entry = Find(version);
    return entry != nullptr ? entry->family : std::string_view();
}

std::optional<float> KnownVersion(float version) {
    const VersionSize* entry = Find(version);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Answers the listed float, not the caller's, so 2.80004 comes back as 2.8.
    return entry->version;
}

std::span<const ConversionStep> UpgradeTable() {
    return kUpgrades;
}

std::span<const ConversionStep> DowngradeTable() {
    return kDowngrades;
}

}  // namespace corvane::converter
