/*
 * Builds a small progress dialog in code, a wrapping comment above a bar, and advances it whenever
 * the caller reports a new position.
 */
#include "app/formkvrprogress.h"

#include <stdexcept>

#include "common/windows/formstyle.h"

namespace corvane::app {
namespace {

// Checked before any window is built.
int32_t CheckedMaximum(int32_t max) {
    if (max <= 0) {
        throw std::invalid_argument(kMaxProgressError);
    }
    return max;
}

}  // namespace

TfrmKVRProgress::TfrmKVRProgress(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmKVRProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    windows::ApplyFormFont(*this);
    windows::MakeDialogBorder(*this, 298, 109);
    lblProgressComment_ = windows::Named(new QLabel(this), "lblProgressComment");
    lblProgressComment_->setWordWrap(true);
    lblProgressComment_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    windows::Place(*lblProgressComment_, 8, 8, 282, 68);
    KVRProgress_ = windows::Named(new QProgressBar(this), "KVRProgress");
    KVRProgress_->setRange(0, 100);
    KVRProgress_->setValue(0);
    KVRProgress_->setTextVisible(false);
    windows::Place(*KVRProgress_, 8, 83, 282, 18);
}

// The comma expression runs CheckedMaximum first and then yields `owner`, so a `max` of 0 throws
// before the delegated constructor creates a widget.
TfrmKVRProgress::TfrmKVRProgress(QWidget* owner, const QString& text, int32_t max)
    : TfrmKVRProgress((CheckedMaximum(max), owner)) {
    lblProgressComment_->setText(text);
    KVRProgress_->setMaximum(max);
    KVRProgress_->setValue(0);
    show();
}

void TfrmKVRProgress::UpdateProgress(int32_t position, const QString& text) {
    if (!text.isEmpty()) {
        lblProgressComment_->setText(text);
        // Paints at once, since a caller in the middle of its work may not return to the event
        // loop soon.
        lblProgressComment_->repaint();
    }
    // QProgressBar ignores values outside its range: with a maximum of 50, position 51 leaves the
    // bar unchanged.
    KVRProgress_->setValue(position);
}

}  // namespace corvane::app
