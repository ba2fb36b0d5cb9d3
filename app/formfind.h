// The find dialog: a text to find and two conditions. It searches nothing itself; whoever shows
// it reads the request after an OK result.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>

namespace corvane::app {

struct FindRequest {
    QString text;
    bool caseSensitive = false;
    bool wholeWords = false;
};

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    // Find closes with the OK result, Cancel with the Cancel result.
    explicit TfrmFind(QWidget* owner);

    FindRequest Request() const;

private:
    QLineEdit* txtFindText_;
    QCheckBox* chkCaseSensitive_;
    QCheckBox* chkWholeWords_;
};

}  // namespace corvane::app
