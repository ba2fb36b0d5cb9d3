/*
 * Puts an event filter on a line edit that sees a key press before the edit does: returning false
 * hands the key on to the edit, returning true swallows it.
 */
#include "plugin/pages/mseries/keyfilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <cstring>

namespace corvane::plugin::pages::mseries {

namespace {

class M35xKeyFilter : public QObject {
public:
    M35xKeyFilter(QLineEdit* edit, const char* allowed, KeyCase keyCase)
        : QObject(edit), edit_(edit), allowed_(allowed), case_(keyCase) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1 || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
            return false;
        }
        QChar key = text.at(0);
        if (case_ == KeyCase::Upper) {
            key = key.toUpper();
        }
        // The range tests come first because narrowing to char would turn U+0130 into '0' (0x30),
        // and strchr also finds the list's terminating zero.
        const bool allowed = key.unicode() < 0x80 && key.unicode() != 0 &&
                             std::strchr(allowed_, char(key.unicode())) != nullptr;
        if (!allowed) {
            return true;
        }
        // The event still carries the typed 'a', so 'A' is inserted here and the event swallowed;
        // otherwise the edit would get both.
        if (key != text.at(0)) {
            edit_->insert(QString(key));
            return true;
        }
        return false;
    }

private:
    QLineEdit* edit_;
    // Kept as a pointer, so the list must outlive the edit.
    const char* allowed_;
    KeyCase case_;
};

}  // namespace

void FilterKeys(QLineEdit* edit, const char* allowed, KeyCase keyCase) {
    edit->installEventFilter(new M35xKeyFilter(edit, allowed, keyCase));
}

}  // namespace corvane::plugin::pages::mseries
