// Asks for the new state of one partition: Disarm 0, Stay Arm 1, Away Arm 2, Cancel 3 (the arm
// states of the status record, and Cancel). Closing it any other way answers Cancel; Escape does
// nothing.
#pragma once

#include <QDialog>
#include <cstdint>

namespace corvane::plugin {

inline constexpr int32_t kArmChoiceCancel = 3;

class TfrmArmDisarmPartition : public QDialog {
    Q_OBJECT
public:
    explicit TfrmArmDisarmPartition(QWidget* owner);

    int32_t Choice() const { return choice_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int32_t choice);

    int32_t choice_ = kArmChoiceCancel;
};

}  // namespace corvane::plugin
