// The themes of the program: 25 named looks, each a palette for the whole application. The chosen
// name is kept in the per-user setting Theme.
#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

class QApplication;

namespace corvane::app {

inline constexpr char kThemeSetting[] = "Theme";
inline constexpr char kDefaultTheme[] = "Topaz";

// The built-in themes in the order the theme dialog lists them.
const QStringList& BuiltInThemes();

// The look of a theme: the palette of the whole application and the one of the bars that stand on
// its accent colour. A name that is not built in gets the default theme's.
struct ThemePalettes {
    QPalette application;
    QPalette bars;
};
ThemePalettes ThemePalette(const QString& name);

// The widget classes drawn with a theme's bar palette.
inline constexpr const char* kAccentBarClasses[] = {"QToolBar", "QMenuBar", "QHeaderView"};

// Holds the current theme's name and shows it on the application. An unknown name is kept as
// given and shown with the default look.
class SkinManager {
public:
    explicit SkinManager(QApplication* application) : application_(application) {}
    QString SkinName() const { return name_; }
    void SetSkinName(const QString& name);

private:
    QApplication* application_;
    QString name_;
};

// The freedesktop icon theme the program installs with; its images stand in wherever the
// desktop's own theme lacks one, and serve alone where there is no desktop theme.
inline constexpr char kIconTheme[] = "Tango";
void UseIconTheme();

// The theme named by the setting; a missing or empty value writes the default and gives it.
QString ReadThemeSetting();

}  // namespace corvane::app
