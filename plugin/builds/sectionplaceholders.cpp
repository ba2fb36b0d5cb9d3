#include "plugin/builds/sectionplaceholders.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <map>
#include <vector>

#include "plugin/core/windows/placeholderpage.h"

namespace corvane::plugin {

namespace {

// The partial-transfer sections of each page, as the section table names them.
const std::map<PageKind, std::vector<const char*>>& PageSections() {
    static const std::map<PageKind, std::vector<const char*>> sections = {
        {PageKind::SystemConfiguration,
         {"GlobalSystemOptions", "TroubleDisplay", "SystemTimers", "SystemSecurityCodes"}},
        {PageKind::Zones, {"ZoneProperties", "ZoneTimers"}},
        {PageKind::Keypads, {"KeypadOptions", "KeypadProperties", "KeypadTimers"}},
        {PageKind::Outputs,
         {"OutputProperties", "GlobalEventOutput", "PartitionEventOutput", "ZoneAlarmEventOutput",
          "OutputScheduling", "SwitchMapping"}},
        {PageKind::Users, {"UserCodeConfig", "PersonalReporting"}},
        {PageKind::Communications,
         {"CommsSettings", "DownloadSettings", "ReportingTelephone", "AccountCodes",
          "VoiceReporting"}},
        {PageKind::ReportCodes, {"ZoneReportCodes", "GlobalReportCodes", "PartitionReportCodes"}},
        {PageKind::Partitions, {"PartitionOptions", "NoMovement", "AutoArm", "EntryExit"}},
        {PageKind::Doors, {"DoorOptions"}},
        {PageKind::AccessCards, {"DorvoCardsOptions"}},
    };
    return sections;
}

// One heading panel per section with its box, as the pages carry them.
void AddSectionBoxes(QWidget* page, const std::vector<const char*>& keys) {
    for (const char* key : keys) {
        auto* heading = new QFrame(page);
        heading->setObjectName(QStringLiteral("pnlHeading%1").arg(QString::fromLatin1(key)));
        auto* row = new QHBoxLayout(heading);
        row->addWidget(new QLabel(QString::fromLatin1(key), heading));
        auto* box = new QCheckBox(heading);
        box->setObjectName(QStringLiteral("chkUpdate%1Tab").arg(QString::fromLatin1(key)));
        row->addWidget(box);
        page->layout()->addWidget(heading);
    }
}

}  // namespace

PageConstructors SectionPlaceholderPages() {
    PageConstructors pages;
    for (const auto& [kind, keys] : PageSections()) {
        pages[kind] = [kind = kind, keys = keys](const PageArguments& arguments) -> TfrmBasic* {
            auto* page = new PlaceholderPage(arguments, PageTitle(kind));
            AddSectionBoxes(page, keys);
            return page;
        };
    }
    return pages;
}

}  // namespace corvane::plugin
