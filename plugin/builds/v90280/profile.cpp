// The V90 plug-in for panels with firmware 2.80: the newest build, whose behaviour the shared
// core follows unchanged.
#include "plugin/builds/sectionplaceholders.h"
#include "plugin/core/adaptors/buildprofile.h"

namespace corvane::plugin {

namespace {

// The pages stand in until the programming pages join the build.
PageConstructors Pages() {
    return SectionPlaceholderPages();
}

constexpr BuildProfile kProfile{
    .protocolModel = "V90",
    .versionText = "2.80",
    .panelEventRecordSize = 9,
    .versionCompareLength = 3,
    .accessRecordSize = 10,
    .imageLength = 6621,
    .doorLogRecordCount = 2300,
    .doorLogRule = DoorLogRule::EveryTickedRead,
    .capabilities = {},
    .pages = Pages,
};

}  // namespace

const BuildProfile& ModuleBuildProfile() {
    return kProfile;
}

}  // namespace corvane::plugin
