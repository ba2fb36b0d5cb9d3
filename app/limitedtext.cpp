#include "app/limitedtext.h"

#include <QByteArray>
#include <QTextCursor>
#include <QValidator>
#include <cstdint>

#include "app/accountwizardrules.h"
#include "app/fieldnote.h"

namespace corvane::app {
namespace {

// Refuses a text whose UTF-8 form would not fit the column.
class Utf8RoomValidator : public QValidator {
public:
    Utf8RoomValidator(QObject* parent, int bytes) : QValidator(parent), bytes_(bytes) {}
    State validate(QString& input, int& /*position*/) const override {
        return input.toUtf8().size() <= bytes_ ? Acceptable : Invalid;
    }

private:
    int bytes_;
};

}  // namespace

QString FittingStart(const QString& text, int bytes) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= bytes) {
        return text;
    }
    qsizetype count = bytes;
    // Back to the first byte of the character the cut would split.
    while (count > 0 && (uint8_t(utf8[count]) & 0xC0) == 0x80) {
        --count;
    }
    return QString::fromUtf8(utf8.left(count));
}

void LimitLineEdit(QLineEdit* edit, int characters, int utf8Bytes) {
    edit->setMaxLength(characters);
    if (utf8Bytes > 0) {
        edit->setValidator(new Utf8RoomValidator(edit, utf8Bytes));
    }
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, utf8Bytes] {
        if (edit->text().size() >= edit->maxLength()) {
            ShowFieldNote(edit, FieldFullText(edit->maxLength()));
        } else if (utf8Bytes > 0) {
            ShowFieldNote(edit, QLatin1String(kFieldFullNote));
        }
    });
}

void SetStoredText(QLineEdit* edit, const QString& text) {
    if (text.size() > edit->maxLength()) {
        edit->setMaxLength(int(text.size()));
    }
    edit->setText(text);
}

void LimitPlainText(QPlainTextEdit* box, int utf8Bytes) {
    // A plain text box has no limit of its own: what went beyond is taken back at once.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, utf8Bytes] {
        const QString text = box->toPlainText();
        if (text.toUtf8().size() <= utf8Bytes) {
            return;
        }
        box->setPlainText(FittingStart(text, utf8Bytes));
        box->moveCursor(QTextCursor::End);
        ShowFieldNote(box, QLatin1String(kFieldFullNote));
    });
}

}  // namespace corvane::app
