// The dialog that names a template: name (required), description and comment. It also edits the
// description and comment of a stored template, its name then fixed.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane::app {

inline constexpr int kTemplateNameLength = 100;
inline constexpr int kTemplateDescriptionLength = 100;
inline constexpr int kTemplateCommentLength = 200;
inline constexpr char kTemplateNameEmptyText[] = "The Template Name field cannot be empty.";

class TfrmSaveTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveTemplate(QWidget* owner);

    QLineEdit* txtName() const { return txtName_; }
    QLineEdit* txtDescription() const { return txtDescription_; }
    QPlainTextEdit* mmoComment() const { return mmoComment_; }

    // Closes with result 1 unless the name is blank (then says so and stays).
    void btnSaveTemplateSaveClick();

private:
    QLineEdit* txtName_;
    QLineEdit* txtDescription_;
    QPlainTextEdit* mmoComment_;
};

}  // namespace corvane::app
