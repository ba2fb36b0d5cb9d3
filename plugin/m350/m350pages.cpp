#include "plugin/m350/m350pages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/core/windows/placeholderpage.h"
#include "plugin/m350/m350communicationspage.h"
#include "plugin/m350/m350reportcodespage.h"
#include "plugin/m350/m350userspage.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

bool OnPage(const Section& section, PageKind kind) {
    return MSeriesPageKind(section.button) == kind;
}

// Stands in for a page not built yet: its title and the partial-transfer boxes of its sections,
// so sections can be chosen as they will be with the real page. Moves no data.
class SectionPlaceholderPage : public TfrmBasic {
public:
    SectionPlaceholderPage(const PageArguments& arguments, PageKind kind)
        : TfrmBasic(arguments.owner, arguments.settings) {
        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(PageTitle(kind), this);
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        heading->setFont(font);
        layout->addWidget(heading);
        for (const Section& section : Sections()) {
            if (!OnPage(section, kind)) {
                continue;
            }
            auto* panel = new QFrame(this);
            panel->setObjectName(QStringLiteral("pnlHeading%1").arg(section.key));
            panel->setFrameShape(QFrame::StyledPanel);
            auto* row = new QHBoxLayout(panel);
            row->addWidget(new QLabel(QString::fromLatin1(section.caption), panel));
            row->addStretch();
            auto* box = new QCheckBox(panel);
            box->setObjectName(QStringLiteral("chkUpdate%1Tab").arg(section.key));
            row->addWidget(box);
            layout->addWidget(panel);
        }
        auto* note =
            new QLabel(QStringLiteral("The settings of this page are not available yet."), this);
        note->setEnabled(false);
        layout->addWidget(note);
        layout->addStretch();
    }

    void StoreToImage() override {}
    void LoadFromImage() override {}
    void PrepareLoad() override {}
};

PageConstructor Placeholder(PageKind kind) {
    return [kind](const PageArguments& arguments) -> TfrmBasic* {
        return new SectionPlaceholderPage(arguments, kind);
    };
}

}  // namespace

PageConstructors M350Pages() {
    return {
        {PageKind::SystemConfiguration, Placeholder(PageKind::SystemConfiguration)},
        {PageKind::Zones, Placeholder(PageKind::Zones)},
        {PageKind::Outputs, Placeholder(PageKind::Outputs)},
        {PageKind::Users,
         [](const PageArguments& arguments) -> TfrmBasic* { return new TfrmUsers(arguments); }},
        {PageKind::Communications,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new TfrmCommunications(arguments);
         }},
        {PageKind::ReportCodes,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new TfrmReportCodes(arguments);
         }},
    };
}

std::vector<pagekit::SectionDecl> M350SectionDecls(PageKind kind) {
    std::vector<pagekit::SectionDecl> sections;
    for (const Section& section : Sections()) {
        if (!OnPage(section, kind)) {
            continue;
        }
        pagekit::SectionDecl decl;
        decl.key = section.key;
        for (const LocationRange& range : section.ranges) {
            decl.locations.push_back({range.first, range.last});
        }
        sections.push_back(std::move(decl));
    }
    return sections;
}

}  // namespace corvane::plugin::m350
