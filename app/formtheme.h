// The theme dialog: choosing a theme shows it at once on the whole program; only OK keeps it.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "app/themes.h"

namespace corvane::app {

class TfrmTheme : public QDialog {
    Q_OBJECT
public:
    // Lists the built-in themes, none selected; OK disabled.
    TfrmTheme(QWidget* owner, SkinManager& skins);

    QListWidget* lbxThemes() const { return lbxThemes_; }
    QPushButton* btnThemeOK() const { return btnThemeOK_; }

    void lbxThemesClick();
    void btnThemeDefaultClick();

private:
    SkinManager& skins_;
    QListWidget* lbxThemes_;
    QPushButton* btnThemeDefault_;
    QPushButton* btnThemeOK_;
    QPushButton* btnThemeCancel_;
};

}  // namespace corvane::app
