/*
 * Runs the base constructor with its default model, V90, and only then sets the object name and
 * caption, so the variant's own texts win.
 */
#include "plugin/core/windows/formpanelstatusvariants.h"

namespace corvane::plugin {

TfrmPanelStatusV40::TfrmPanelStatusV40(QWidget* owner) : TfrmPanelStatus(owner) {
    setObjectName(QStringLiteral("frmPanelStatusV40"));
    setWindowTitle(QStringLiteral("V40 Panel Status"));
}

TfrmPanelStatusV20::TfrmPanelStatusV20(QWidget* owner) : TfrmPanelStatus(owner) {
    setObjectName(QStringLiteral("frmPanelStatusV20"));
    setWindowTitle(QStringLiteral("V20 Panel Status"));
}

}  // namespace corvane::plugin
