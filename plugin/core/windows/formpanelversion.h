// Shows the panel's identity: hardware, bootloader, build and firmware versions.
#pragma once

#include <QDialog>
#include <QLabel>

#include "abi/protocol.h"

namespace corvane::plugin {

class TfrmPanelVersionVela : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPanelVersionVela(QWidget* owner);

    // The texts at positions 0, 6, 12 and 25, each up to its first NUL or the record's end.
    void ShowIdentity(const PanelIdentity& identity);

private:
    QLabel* lblHWVer_;
    QLabel* lblBootVer_;
    QLabel* lblBuildNo_;
    QLabel* lblFirmVer_;
};

}  // namespace corvane::plugin
