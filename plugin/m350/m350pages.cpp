#include "plugin/m350/m350pages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "plugin/core/windows/pagerights.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

// Stands in for a page not built yet: its title and the partial-transfer boxes of its sections,
// so sections can be chosen as they will be with the real page. Moves no data.
class SectionPlaceholderPage : public TfrmBasic {
public:
    SectionPlaceholderPage(const M350PageArguments& arguments, const QString& button,
                           const QString& title)
        : TfrmBasic(arguments.owner, arguments.settings) {
        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(title, this);
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        heading->setFont(font);
        layout->addWidget(heading);
        for (const Section& section : Sections()) {
            if (button != QLatin1String(section.button)) {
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

}  // namespace

std::map<QString, M350PageRecipe> M350Pages() {
    std::map<QString, M350PageRecipe> pages;
    for (const PageRight& right : kPageRights) {
        const QString button = QString::fromLatin1(right.button);
        const QString title = QString::fromLatin1(right.caption);
        bool hasSections = false;
        for (const Section& section : Sections()) {
            hasSections = hasSections || button == QLatin1String(section.button);
        }
        if (hasSections) {
            pages[button] = [button, title](const M350PageArguments& arguments) -> TfrmBasic* {
                return new SectionPlaceholderPage(arguments, button, title);
            };
        }
    }
    return pages;
}

std::function<IBasicForm*(const char* button, const MSeriesPageArguments&)> M350PageMaker(
    const common::FormatSettings& settings) {
    return [recipes = M350Pages(), settings](const char* button,
                                             const MSeriesPageArguments& arguments) -> IBasicForm* {
        const auto recipe = recipes.find(QString::fromLatin1(button));
        if (recipe == recipes.end()) {
            return nullptr;
        }
        M350PageArguments pageArguments;
        pageArguments.owner = arguments.owner;
        pageArguments.settings = settings;
        pageArguments.image = arguments.image;
        pageArguments.imageLength = arguments.imageLength;
        return recipe->second(pageArguments);
    };
}

}  // namespace corvane::plugin::m350
