#include "app/themes.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPixmapCache>
#include <exception>

#include "app/contrast.h"
#include "common/platform/settingsstore.h"

namespace corvane::app {
namespace {

struct ThemeColours {
    const char* name;
    const char* window;  // window and dialog ground
    const char* accent;  // tool bar, selection and headers
    const char* text;
    const char* disabled;  // text of disabled controls
};

// The look of each theme; data, not code.
constexpr ThemeColours kThemes[] = {
    {"Acryl", "#eef1f5", "#7d93b2", "#1b1b1b", "#9a9a9a"},
    {"Air", "#f4f8fb", "#8fb8de", "#1b1b1b", "#9a9a9a"},
    {"Aluminium", "#e4e4e4", "#9a9a9a", "#1b1b1b", "#9a9a9a"},
    {"Beijing Ext", "#f6efe4", "#b5482f", "#1b1b1b", "#9a9a9a"},
    {"Calcium", "#f2f2ef", "#a9b0a0", "#1b1b1b", "#9a9a9a"},
    {"Cold", "#e9eef2", "#5e7d94", "#1b1b1b", "#9a9a9a"},
    {"Elegant", "#ecebe8", "#5b5149", "#1b1b1b", "#9a9a9a"},
    {"Garnet", "#f3ecec", "#8c2f39", "#1b1b1b", "#9a9a9a"},
    {"Lucky", "#eef5ea", "#4e8a3e", "#1b1b1b", "#9a9a9a"},
    {"MacMetal", "#dcdcdc", "#8a8f96", "#1b1b1b", "#9a9a9a"},
    {"MacOS2", "#ececec", "#6f9fd8", "#1b1b1b", "#9a9a9a"},
    {"Nautilus", "#e6eef0", "#2f6f7f", "#1b1b1b", "#9a9a9a"},
    {"Neutral4", "#efefef", "#8c8c8c", "#1b1b1b", "#9a9a9a"},
    {"Opus", "#f1eef5", "#6c5b9a", "#1b1b1b", "#9a9a9a"},
    {"Sapphire", "#e8edf6", "#2b4f9e", "#1b1b1b", "#9a9a9a"},
    {"Shine", "#fafafa", "#c0c8d0", "#1b1b1b", "#9a9a9a"},
    {"Snow Leopard", "#e8e8e8", "#7a8ca3", "#1b1b1b", "#7c7c84"},
    {"Topaz", "#f3f0e6", "#c28b2c", "#1b1b1b", "#9a9a9a"},
    {"TV-b", "#2e2e33", "#5a6b8c", "#e8e8e8", "#7c7c84"},
    {"UnderWater", "#e2eef2", "#2e7f95", "#1b1b1b", "#9a9a9a"},
    {"Vienna Ext", "#eef0f3", "#4c6f9d", "#1b1b1b", "#9a9a9a"},
    {"Vista", "#eef3f8", "#3b7bbf", "#1b1b1b", "#9a9a9a"},
    {"Winter2011", "#f0f4f8", "#8fa9c4", "#1b1b1b", "#9a9a9a"},
    {"WLM", "#eaf2f8", "#4a90c8", "#1b1b1b", "#9a9a9a"},
    {"WMP 2008", "#26292e", "#3c6e9f", "#e8e8e8", "#7c7c84"},
};

const ThemeColours* FindTheme(const QString& name) {
    for (const ThemeColours& theme : kThemes) {
        if (name == QLatin1String(theme.name)) {
            return &theme;
        }
    }
    return nullptr;
}

}  // namespace

const QStringList& BuiltInThemes() {
    static const QStringList names = [] {
        QStringList list;
        for (const ThemeColours& theme : kThemes) {
            list << QLatin1String(theme.name);
        }
        return list;
    }();
    return names;
}

ThemePalettes ThemePalette(const QString& name) {
    const ThemeColours* theme = FindTheme(name);
    if (theme == nullptr) {
        theme = FindTheme(QLatin1String(kDefaultTheme));
    }
    const QColor window(QLatin1String(theme->window));
    const QColor accent(QLatin1String(theme->accent));
    const QColor text(QLatin1String(theme->text));
    const QColor disabled(QLatin1String(theme->disabled));
    const QColor entryText(Qt::black);
    const QColor entryGround(Qt::white);
    const QColor disabledEntryText(0x8c, 0x8c, 0x8c);

    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Base, entryGround);
        palette.setColor(group, QPalette::AlternateBase, entryGround);
        palette.setColor(group, QPalette::Text, entryText);
        palette.setColor(group, QPalette::Highlight, accent);
    }
    // A disabled control must look disabled, an entry field greyed on the window's ground.
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::AlternateBase, window);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledEntryText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, accent);

    // Text on the accent (bars, headers, a selection) keeps the theme's colour where it reads
    // there, else takes the one of black and white that does.
    const QColor accentText = ReadableTextOn(accent, text);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::HighlightedText, accentText);
    }

    // Tool bars, the menu bar and list headers stand on the accent colour.
    QPalette bars = palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        bars.setColor(group, QPalette::Window, accent);
        bars.setColor(group, QPalette::Button, accent);
    }
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        bars.setColor(group, QPalette::WindowText, accentText);
        bars.setColor(group, QPalette::ButtonText, accentText);
    }
    return {palette, bars};
}

void SkinManager::SetSkinName(const QString& name) {
    name_ = name;
    if (application_ == nullptr) {
        return;
    }
    // A palette, not a style sheet: under an application style sheet every spin box's entry field
    // and every list box's drop-down keeps an entry in the style's caches after it is deleted, so
    // each window opened and closed would leave memory behind for as long as the program runs.
    const ThemePalettes palettes = ThemePalette(name);
    QApplication::setPalette(palettes.application);
    for (const char* bar : kAccentBarClasses) {
        QApplication::setPalette(palettes.bars, bar);
    }
    // Under a palette of the program's own each widget draws with a copy of its own, so what the
    // style caches of a widget's picture never serves another, and the cache keeps the name of
    // every picture it was ever given, long after the picture is gone: nothing is cached.
    QPixmapCache::setCacheLimit(0);
}

void UseIconTheme() {
    QIcon::setFallbackThemeName(QLatin1String(kIconTheme));
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor")) {
        QIcon::setThemeName(QLatin1String(kIconTheme));
    }
}

QString ReadThemeSetting() {
    QString name;
    try {
        name = platform::ReadSetting(QLatin1String(kThemeSetting));
    } catch (const std::exception&) {
        // A value that is not a text counts as missing.
    }
    if (name.isEmpty()) {
        name = QLatin1String(kDefaultTheme);
        try {
            platform::WriteSetting(QLatin1String(kThemeSetting), name);
        } catch (const std::exception&) {
        }
    }
    return name;
}

}  // namespace corvane::app
