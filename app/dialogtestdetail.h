// The developer dialog that edits one step of a command test. The program builds one hidden
// instance at start-up; nothing in the visible interface opens it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/testdetaildata.h"

namespace corvane::app {

class TdiaTestDetail : public QDialog {
    Q_OBJECT
public:
    explicit TdiaTestDetail(QWidget* owner);

    const TestDetailData& Data() const { return data_; }

    QSpinBox* spinStepNo;
    QLabel* lblDatLen;
    QLineEdit* MaskEdit1;
    QLineEdit* memoString;
    QLineEdit* editDescription;
    QSpinBox* SpinRetries;
    QSpinBox* SpinACKGoto;
    QSpinBox* SpinNAKGoto;
    QPushButton* btnCancel;
    QPushButton* btnOK;

    void MaskEdit1Change();

private:
    TestDetailData data_;
};

}  // namespace corvane::app
