// The themes' look on real widgets: each theme's colours where the user sees them.
#include "app/themes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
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

// The contrast of two colours as the accessibility guidelines define it.
double Contrast(const QColor& first, const QColor& second) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// Menu bar, tool bar and header text and a selection's text read on the accent (4.5:1) in every
// theme, as the widgets draw them; a theme whose own text already reads there keeps it.
TEST(Themes, TextOnTheAccentReadsInEveryTheme) {
    const QStringList& themes = BuiltInThemes();
    ASSERT_EQ(themes.size(), 25);
    SkinManager skins(qApp);
    for (const QString& theme : themes) {
        SCOPED_TRACE(theme.toStdString());
        skins.SetSkinName(theme);
        QMainWindow window;
        QMenuBar* menus = window.menuBar();
        menus->addMenu(QStringLiteral("Panel"));
        QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
        auto* button = new QToolButton(bar);
        button->setText(QStringLiteral("Receive"));
        bar->addWidget(button);
        QHeaderView header(Qt::Horizontal);
        window.ensurePolished();
        const QColor accent = bar->palette().color(QPalette::Window);
        const QColor own = window.palette().color(QPalette::WindowText);
        const QColor text = button->palette().color(QPalette::ButtonText);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette onBar = button->palette();
            EXPECT_GE(Contrast(onBar.color(group, QPalette::ButtonText),
                               bar->palette().color(group, QPalette::Window)),
                      4.5);
            EXPECT_GE(Contrast(menus->palette().color(group, QPalette::ButtonText),
                               menus->palette().color(group, QPalette::Button)),
                      4.5);
            EXPECT_GE(Contrast(menus->palette().color(group, QPalette::WindowText),
                               menus->palette().color(group, QPalette::Window)),
                      4.5);
            EXPECT_GE(Contrast(header.palette().color(group, QPalette::ButtonText),
                               header.palette().color(group, QPalette::Button)),
                      4.5);
            // A menu title or list row under the pointer or chosen.
            EXPECT_GE(Contrast(menus->palette().color(group, QPalette::HighlightedText),
                               menus->palette().color(group, QPalette::Highlight)),
                      4.5);
            EXPECT_GE(Contrast(window.palette().color(group, QPalette::HighlightedText),
                               window.palette().color(group, QPalette::Highlight)),
                      4.5);
        }
        if (Contrast(own, accent) >= 4.5) {
            EXPECT_EQ(text, own);
        }
    }
}

}  // namespace
}  // namespace corvane::app
