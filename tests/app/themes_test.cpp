// The themes' look on real widgets: each theme's colours where the user sees them.
#include "app/themes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QWidget>
#include <memory>

namespace corvane::app {
namespace {

// A window as the account pages build them: a caption, an entry field, a list to choose from,
// spin boxes (one disabled), a tool bar and a list header.
struct ThemedWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLabel* caption = new QLabel(QStringLiteral("Caption"), window.get());
    QLineEdit* edit = new QLineEdit(window.get());
    QComboBox* combo = new QComboBox(window.get());
    QSpinBox* spin = new QSpinBox(window.get());
    QSpinBox* disabledSpin = new QSpinBox(window.get());
    QToolBar* bar = new QToolBar(window.get());
    QHeaderView* header = new QHeaderView(Qt::Horizontal, window.get());

    ThemedWindow() {
        disabledSpin->setEnabled(false);
        window->ensurePolished();
    }
};

TEST(Themes, EachThemeShowsItsColoursAndGreysDisabledControls) {
    struct Case {
        const char* theme;
        const char* window;
        const char* accent;
        const char* text;
        const char* disabled;
    };
    const Case cases[] = {
        {"Vista", "#eef3f8", "#3b7bbf", "#1b1b1b", "#9a9a9a"},
        {"TV-b", "#2e2e33", "#5a6b8c", "#e8e8e8", "#7c7c84"},
        {"Snow Leopard", "#e8e8e8", "#7a8ca3", "#1b1b1b", "#7c7c84"},
        {"No such theme", "#f3f0e6", "#c28b2c", "#1b1b1b", "#9a9a9a"},  // the default, Topaz
    };
    SkinManager skins(qApp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        skins.SetSkinName(QLatin1String(c.theme));
        EXPECT_EQ(skins.SkinName(), QLatin1String(c.theme));
        ThemedWindow themed;
        const QPalette window = themed.window->palette();
        EXPECT_EQ(window.color(QPalette::Window), QColor(QLatin1String(c.window)));
        EXPECT_EQ(themed.caption->palette().color(QPalette::WindowText),
                  QColor(QLatin1String(c.text)));
        EXPECT_EQ(window.color(QPalette::Disabled, QPalette::WindowText),
                  QColor(QLatin1String(c.disabled)));
        // Entry fields are black on white, and greyed on the window's ground when disabled.
        const QPalette spin = themed.disabledSpin->palette();
        EXPECT_EQ(themed.edit->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(themed.combo->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(spin.color(QPalette::Disabled, QPalette::Base), QColor(QLatin1String(c.window)));
        EXPECT_EQ(spin.color(QPalette::Disabled, QPalette::Text), QColor(0x8c, 0x8c, 0x8c));
        // Bars and headers stand on the accent colour, as does a selection.
        EXPECT_EQ(themed.bar->palette().color(QPalette::Window), QColor(QLatin1String(c.accent)));
        EXPECT_EQ(themed.header->palette().color(QPalette::Button),
                  QColor(QLatin1String(c.accent)));
        EXPECT_EQ(themed.edit->palette().color(QPalette::Highlight),
                  QColor(QLatin1String(c.accent)));
    }
}

}  // namespace
}  // namespace corvane::app
