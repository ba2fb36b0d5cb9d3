/*
 * Lays out four choice buttons from a table and ends the dialog with the state that belongs to the
 * one clicked. Each button passes its table value to a common method, which stores it and closes
 * the dialog; the caller then reads the stored choice.
 */
#include "plugin/core/windows/formarmdisarmpartition.h"

#include <QKeyEvent>
#include <QPushButton>

#include "plugin/core/panelstatusrecord.h"

namespace corvane::plugin {

namespace {

struct ChoiceButton {
    const char* name;
    const char* caption;
    int32_t choice;
    int left;
};

// Buttons are 83 wide at steps of 88: the last ends at 363, leaving the left margin's 16 in a
// window 379 wide.
constexpr ChoiceButton kChoiceButtons[] = {
    {"btnPartitionDisarm", "Disarm", kDisarmed, 16},
    {"btnPartitionStayArm", "Stay Arm", kStayArmed, 104},
    {"btnPartitionAwayArm", "Away Arm", kAwayArmed, 192},
    {"btnCancel", "Cancel", kArmChoiceCancel, 280},
};

}  // namespace

TfrmArmDisarmPartition::TfrmArmDisarmPartition(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmArmDisarmPartition"));
    setWindowTitle(QStringLiteral("Arm/Disarm Partition"));
    setFixedSize(379, 125);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (const ChoiceButton& entry : kChoiceButtons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setAutoDefault(false);
        button->setGeometry(entry.left, 48, 83, 30);
        const int32_t choice = entry.choice;
        connect(button, &QPushButton::clicked, this, [this, choice] { Choose(choice); });
    }
}

void TfrmArmDisarmPartition::Choose(int32_t choice) {
    // Stored before done(), which ends the modal loop and signals the result.
    choice_ = choice;
    done(choice == kArmChoiceCancel ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmArmDisarmPartition::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Consumed here because QDialog would answer Escape by rejecting the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace corvane::plugin
