// The parts every plug-in main window builds alike: a page button of the column, the page area
// and the box a transfer shows its progress in.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "plugin/core/windows/copyanimation.h"
#include "plugin/core/windows/ipluginmainwindow.h"

namespace corvane::plugin {

// A checkable button on `column` whose click goes to the window's btnPanelButtonClick, which
// decides which button is down; an error of the click is shown to the user. The caller places
// it.
QPushButton* AddPageButton(QWidget* column, const char* name, const char* caption,
                           IPluginMainWindow& window);

// "MainPanel" on `window`: the pages lie on top of each other in its layout and follow its size.
QFrame* AddPageArea(QWidget* window);

// Lays `page` in `area` inside a scroll area of its own, shown and hidden with the page: a page
// the area cannot hold scrolls rather than squeezing its captions.
void AddPageToArea(QFrame* area, QWidget* page);

// The status box on `window` (the record's panel, animation, label, bar and cancel button; the
// caller fills in the column and page area and connects the button); `animationFrame` names the
// frame around the animation.
TransferStatusView AddTransferStatusBox(QWidget* window, const char* animationFrame);

}  // namespace corvane::plugin
