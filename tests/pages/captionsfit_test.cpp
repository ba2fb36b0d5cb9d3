// Every page of one build of each model, in the plug-in's window at the size the main window gives
// it when it opens at its default size: every tab shown in turn, no caption of a visible control
// is cut. With CORVANE_LOOKS_DIR set, each page and tab is also saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <set>
#include <string>

#include "common/windows/formstyle.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

// The main window's host panel (pnlMain) with the window at its default size, 1008 x 760 (its
// minimum height over the 721 it asks for), on a desktop screen.
constexpr int kHostWidth = 1008;
constexpr int kHostHeight = 641;

struct LooksCase {
    const char* moduleTag;
    const char16_t* panel;
    const char* model;
    const char* firmware;
};
void PrintTo(const LooksCase& c, std::ostream* out) {
    *out << c.model << " " << c.firmware;
}

const LooksCase kLooksCases[] = {
    {"V90280", u"V90", "V90", "2.80"},    {"V40270", u"V40", "V40", "2.70"},
    {"V20260", u"V20s", "V20s", "2.60"},  {"M350104", u"M350", "M350", "1.04"},
    {"M355102", u"M355", "M355", "1.02"}, {"M360100", u"M360", "M360", "1.00"},
};

// The width a control needs to show its caption whole; 0 for one that shows no caption.
int NeededWidth(const QWidget* control) {
    if (qobject_cast<const QAbstractButton*>(control) != nullptr ||
        qobject_cast<const QComboBox*>(control) != nullptr) {
        return control->sizeHint().width();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        return group->title().isEmpty() ? 0 : label.width();
    }
    return 0;
}

// The visible controls of `window` whose caption is cut, each as "name: caption (width/needed)".
void CollectCut(const QWidget& window, std::set<std::string>& cut) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible()) {
            continue;
        }
        const int needed = NeededWidth(control);
        // A control squeezed in height cuts its caption as surely as one squeezed in width.
        const bool lowered = needed > 0 && control->sizeHint().height() > control->height() &&
                             qobject_cast<const QGroupBox*>(control) == nullptr;
        if (needed > control->width() || lowered) {
            QString caption;
            if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
                caption = button->text();
            } else if (auto* label = qobject_cast<const QLabel*>(control)) {
                caption = label->text();
            } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
                caption = group->title();
            } else if (auto* list = qobject_cast<const QComboBox*>(control)) {
                caption = list->currentText();
            }
            cut.insert(QStringLiteral("%1: \"%2\" (%3x%4 of %5x%6 px)")
                           .arg(control->objectName(), caption)
                           .arg(control->width())
                           .arg(control->height())
                           .arg(needed)
                           .arg(control->sizeHint().height())
                           .toStdString());
        }
    }
}

// As the screen shows it: painted (which polishes every control, in the font it draws with), and
// the layouts settled on what that changed.
void Settle(QWidget& window) {
    for (int round = 0; round < 2; ++round) {
        window.grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

class PageLooks {
public:
    PageLooks(QWidget& window, const LooksCase& c) : window_(window), case_(c) {}

    // Shows every tab under `root` in turn, its own tabs within it, noting what is cut each time.
    void VisitTabs(QWidget* root, const QString& where) {
        Settle(window_);
        CollectCut(window_, cut_);
        Save(where);
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible() || NearestTabs(tabs->parentWidget(), root) != nullptr) {
                continue;
            }
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i != shown) {
                    tabs->setCurrentIndex(i);
                    VisitTabs(tabs->widget(i), where + "-" + tabs->tabText(i));
                }
            }
            tabs->setCurrentIndex(shown);
        }
    }

    const std::set<std::string>& Cut() const { return cut_; }

private:
    // The nearest tab widget from `widget` up to (not including) `root`.
    static QTabWidget* NearestTabs(QWidget* widget, QWidget* root) {
        for (; widget != nullptr && widget != root; widget = widget->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
                return tabs;
            }
        }
        return nullptr;
    }

    void Save(const QString& where) const {
        const QString folder = qEnvironmentVariable("CORVANE_LOOKS_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QString name = QStringLiteral("%1-%2-%3").arg(case_.model, case_.firmware, where);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
        window_.grab().save(folder + "/looks-" + name + ".png");
    }

    QWidget& window_;
    const LooksCase& case_;
    std::set<std::string> cut_;
};

class CaptionsFit : public ::testing::TestWithParam<LooksCase> {};

TEST_P(CaptionsFit, NoCaptionOnAnyPageOrTabIsCutAtTheDefaultWindowSize) {
    const LooksCase& c = GetParam();
    testkit::MessageBoxRecorder boxes;
    // The program's windows and the plug-in's take the application's font.
    const QFont font = QApplication::font();
    QApplication::setFont(windows::FormFont());
    HostAccount account;
    account.moduleTag = c.moduleTag;
    account.panelName = c.panel;
    account.model = c.model;
    account.firmware = c.firmware;
    account.initialImage = corvane::testing::LoadLayoutImage(c.model, c.firmware).image;
    account.pageKeys = {u"AM_SYSSET",   u"AM_ZONESET",   u"AM_OUTPUTSSET", u"AM_USERSET",
                        u"AM_COMMSSET", u"AM_REPORTSET", u"AM_PARTSET",    u"AM_KEYPADSET",
                        u"AM_DOORSET",  u"AM_ACCESSSET"};
    PluginHost host(account);
    host.Panel().resize(kHostWidth, kHostHeight);
    ASSERT_EQ(host.Initialise(), 1);
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
    host.Plugin().SetGUISize(kHostWidth, kHostHeight);

    PageLooks looks(host.Panel(), c);
    auto* column = host.Panel().findChild<QWidget*>(QStringLiteral("panelButton"));
    ASSERT_NE(column, nullptr);
    for (QPushButton* button : column->findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled()) {
            continue;
        }
        button->click();
        looks.VisitTabs(&host.Panel(), button->objectName());
    }
    for (const std::string& control : looks.Cut()) {
        ADD_FAILURE() << control;
    }
    host.Close();
    QApplication::setFont(font);
}

INSTANTIATE_TEST_SUITE_P(OneBuildOfEachModel, CaptionsFit, ::testing::ValuesIn(kLooksCases));

}  // namespace
}  // namespace corvane::testhost
