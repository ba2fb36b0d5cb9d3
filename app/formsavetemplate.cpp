/*
 * Asks for a template's name, description and comment, and closes with OK only when the name holds
 * more than white space. The two line edits limit their own length, while the comment box is cut
 * back by a handler that runs on each text change. The dialog saves nothing itself; the caller
 * reads the three boxes after an OK result.
 */
#include "app/formsavetemplate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::app {

TfrmSaveTemplate::TfrmSaveTemplate(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSaveTemplate"));
    setWindowTitle(QStringLiteral("Save as Template"));
    auto* title = new QLabel(QStringLiteral("Save as template"), this);
    title->setObjectName(QStringLiteral("lblSaveTemplateTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* help = new QLabel(QStringLiteral("Save the current panel configuration as a template "
                                           "for use later. Template names must be unique."),
                            this);
    help->setWordWrap(true);

    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    // The limit counts UTF-16 units, as QString does, so a character outside the basic plane uses
    // up two of the 100.
    txtName_->setMaxLength(kTemplateNameLength);
    txtDescription_ = new QLineEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setMaxLength(kTemplateDescriptionLength);
    mmoComment_ = new QPlainTextEdit(this);
    mmoComment_->setObjectName(QStringLiteral("mmoComment"));
    mmoComment_->setTabChangesFocus(true);
    // A plain text box has no length limit of its own.
    connect(mmoComment_, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text emits textChanged again, so this handler runs nested once. Pasting 205
        // characters into an empty box cuts the text to 200; the nested run then finds 200, which
        // is not above the limit, and ends the recursion.
        const QString text = mmoComment_->toPlainText();
        if (text.size() > kTemplateCommentLength) {
            mmoComment_->setPlainText(text.left(kTemplateCommentLength));
            // setPlainText leaves the cursor at the start, so without this move further typing
            // would land in front of the text.
            mmoComment_->moveCursor(QTextCursor::End);
        }
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name: *"), txtName_);
    form->addRow(QStringLiteral("Description:"), txtDescription_);
    form->addRow(QStringLiteral("Comment:"), mmoComment_);

    auto* save =
        windows::Named(new QPushButton(QStringLiteral("Save"), this), "btnSaveTemplateSave");
    auto* cancel =
        windows::Named(new QPushButton(QStringLiteral("Cancel"), this), "btnSaveTemplateCancel");
    QHBoxLayout* buttons = windows::RightAlignedButtons({save, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(help);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(440, 300);

    connect(save, &QPushButton::clicked, this, [this] { btnSaveTemplateSaveClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });
}

void TfrmSaveTemplate::btnSaveTemplateSaveClick() {
    // Trimming serves only this test: a name of three spaces is refused, while " Shop " is
    // accepted and stays in the box with its spaces.
    if (txtName_->text().trimmed().isEmpty()) {
        gui::MessageBoxSingleton::Instance().Show(QLatin1String(kTemplateNameEmptyText),
                                                  QStringLiteral("Error"), MB_ICONWARNING);
        return;
    }
    done(windows::mrOk);
}

}  // namespace corvane::app
