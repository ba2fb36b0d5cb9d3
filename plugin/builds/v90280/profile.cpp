// The V90 plug-in for panels with firmware 2.80: the newest build, whose behaviour the shared
// core follows unchanged.
#include "plugin/builds/sectionplaceholders.h"
#include "plugin/core/adaptors/buildprofile.h"
#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin {

namespace {

// Pages that have not joined the build yet are placeholders.
PageConstructors Pages() {
    PageConstructors pages = SectionPlaceholderPages();
    pages[PageKind::Zones] = pages::ZonesV90PageConstructor();
    return pages;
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
