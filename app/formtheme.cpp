/*
 * Builds the theme dialog by placing its widgets at fixed coordinates, and applies a theme as soon
 * as its row is clicked. A click or the Default button ends in lbxThemesClick, which hands the
 * selected row's text to the shared SkinManager and enables OK. OK and Close differ only in the
 * result code they pass to done(): nothing in the dialog puts the former theme back, so the caller
 * has to act on mrCancel.
 */
#include "app/formtheme.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {

using windows::Named;
using windows::Place;

TfrmTheme::TfrmTheme(QWidget* owner, SkinManager& skins) : QDialog(owner), skins_(skins) {
    setObjectName(QStringLiteral("frmTheme"));
    setWindowTitle(QStringLiteral("Theme"));
    windows::ApplyFormFont(*this);
    windows::MakeDialogBorder(*this, 360, 400);

    auto* header = Named(new QWidget(this), "pnlThemeHeader");
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    Place(*header, 0, 0, 360, 64);
    auto* title = new QLabel(QStringLiteral("Choose a theme"), header);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Place(*title, 12, 8);
    auto* explanation = new QLabel(QStringLiteral("You can customize the look and feel of Corvane2 "
                                                  "by selecting a theme from the options below."),
                                   header);
    explanation->setWordWrap(true);
    Place(*explanation, 12, 26, 336, 32);

    lbxThemes_ = Named(new QListWidget(this), "lbxThemes");
    lbxThemes_->addItems(BuiltInThemes());
    // The theme in use is marked, bold and ticked; nothing is selected until the user chooses.
    // The other names carry an empty mark of the same size, so that all stand in one column.
    constexpr int kMarkSize = 12;
    lbxThemes_->setIconSize(QSize(kMarkSize, kMarkSize));
    QPixmap noMark(kMarkSize, kMarkSize);
    noMark.fill(Qt::transparent);
    // The desktop icon theme is asked first; where it has no such icon, the style's own apply icon
    // is used.
    const QIcon mark = QIcon::fromTheme(QStringLiteral("object-select"),
                                        style()->standardIcon(QStyle::SP_DialogApplyButton));
    for (int row = 0; row < lbxThemes_->count(); ++row) {
        QListWidgetItem* item = lbxThemes_->item(row);
        // The comparison is exact and case-sensitive, so if SkinName() matches no row, no row is
        // marked.
        if (item->text() != skins_.SkinName()) {
            item->setIcon(QIcon(noMark));
            continue;
        }
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setIcon(mark);
        item->setToolTip(QStringLiteral("The theme in use"));
        lbxThemes_->scrollToItem(item);
    }
    Place(*lbxThemes_, 12, 74, 336, 280);
    // itemClicked reports mouse clicks and not selections made in code, which is why
    // btnThemeDefaultClick calls lbxThemesClick itself.
    connect(lbxThemes_, &QListWidget::itemClicked, this, &TfrmTheme::lbxThemesClick);

    btnThemeDefault_ = Named(new QPushButton(QStringLiteral("Default"), this), "btnThemeDefault");
    Place(*btnThemeDefault_, 12, 366, 75, 25);
    connect(btnThemeDefault_, &QPushButton::clicked, this, &TfrmTheme::btnThemeDefaultClick);
    btnThemeOK_ = Named(new QPushButton(QStringLiteral("OK"), this), "btnThemeOK");
    // OK starts disabled because no row is selected yet; lbxThemesClick enables it.
    btnThemeOK_->setEnabled(false);
    Place(*btnThemeOK_, 192, 366, 75, 25);
    connect(btnThemeOK_, &QPushButton::clicked, this, [this] { done(windows::mrOk); });
    btnThemeCancel_ = Named(new QPushButton(QStringLiteral("&Close"), this), "btnThemeCancel");
    Place(*btnThemeCancel_, 273, 366, 75, 25);
    connect(btnThemeCancel_, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
}

void TfrmTheme::lbxThemesClick() {
    // The selection is read instead of the clicked item, so the Default button can share this
    // path. A Ctrl-click can clear the selection: OK is then disabled and the theme applied last
    // stays.
    const QList<QListWidgetItem*> selected = lbxThemes_->selectedItems();
    if (selected.isEmpty()) {
        btnThemeOK_->setEnabled(false);
        return;
    }
    skins_.SetSkinName(selected.front()->text());
    btnThemeOK_->setEnabled(true);
}

void TfrmTheme::btnThemeDefaultClick() {
    const QList<QListWidgetItem*> matches =
        lbxThemes_->findItems(QLatin1String(kDefaultTheme), Qt::MatchExactly);
    // If the list has no row with the default name, the selection stays as it was and the call
    // below applies that row again, or disables OK when there is none.
    if (!matches.isEmpty()) {
        lbxThemes_->setCurrentItem(matches.front());
        matches.front()->setSelected(true);
    }
    lbxThemesClick();
}

}  // namespace corvane::app
