// The developer window for lists of command tests. Its layout is complete; every handler does
// nothing and no command of the program opens it.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QWidget>

namespace corvane::app {

class TfrmTestCommandsV90 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTestCommandsV90(QWidget* owner);

    void cboTestsChange() {}
    void ActionNewTestExecute() {}
    void ActionEditDetailExecute() {}
    void ActionAddDetailExecute() {}
    void ActionRunTestExecute() {}
    void ActionRunSelectedTestExecute() {}
    void ActionExitExecute() {}
    void strgrdTestDetailDblClick() {}
    void LogLinkDblClick() {}
    void ActionList1Update() {}
};

}  // namespace corvane::app
