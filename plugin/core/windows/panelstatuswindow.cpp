#include "plugin/core/windows/panelstatuswindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include "plugin/core/forms/formbuilder.h"
#include "plugin/core/windows/windowplacement.h"

namespace corvane::plugin {

namespace {

Qt::WindowFlags FrameFlags(const PanelStatusDesign& design) {
    const Qt::WindowType type = design.frame == PanelStatusFrame::Window ? Qt::Window : Qt::Dialog;
    return type | design.hints;
}

}  // namespace

PanelStatusWindow::PanelStatusWindow(QWidget* owner, const PanelStatusDesign& design)
    : QDialog(owner, FrameFlags(design)),
      busy_([this](bool busy) { ShowBusy(busy); }),
      design_(design) {
    setObjectName(QString::fromLatin1(design.objectName));
    setWindowTitle(QString::fromLatin1(design.title));
}

void PanelStatusWindow::BuildZoneGrid(QWidget* container) const {
    forms::BuildForm(
        container,
        forms::GeneratedControls(design_.zoneHead, design_.zoneRows, design_.zoneTail).Rows());
}

QWidget* PanelStatusWindow::NewGrid(QWidget* parent, int32_t columns) {
    auto* grid = new QWidget(parent);
    new QGridLayout(grid);
    grid->setProperty("columns", columns);
    return grid;
}

QScrollArea* PanelStatusWindow::NewZoneScroll(QWidget* parent, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setWidgetResizable(true);
    return scroll;
}

void PanelStatusWindow::ShowOnly(QCheckBox* box) {
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
}

void PanelStatusWindow::PlaceOnce() {
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
}

void PanelStatusWindow::keyPressEvent(QKeyEvent* event) {
    // A window of its own has no Escape or default button of a dialog.
    if (design_.frame == PanelStatusFrame::Window) {
        QWidget::keyPressEvent(event);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void PanelStatusWindow::closeEvent(QCloseEvent* event) {
    if (design_.frame == PanelStatusFrame::Window) {
        QWidget::closeEvent(event);
    } else {
        QDialog::closeEvent(event);
    }
}

}  // namespace corvane::plugin
