// Small controls of the account wizard: the install-date box, which is picked from its calendar
// and reads empty while unset, and the key filter of its number and IMEI fields.
#pragma once

#include <QChar>
#include <QDateEdit>
#include <QObject>
#include <QString>
#include <optional>

namespace corvane::app {

// The date box: picked from its calendar, never typed; Delete clears it. Unset it reads "".
class InstallDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit InstallDateEdit(QWidget* parent);
    // "dd/MM/yyyy", or "" while no date is picked.
    QString DateText() const;
    // A text that is not such a date leaves the box unset.
    void SetDateText(const QString& text);
    bool IsSet() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Filters the keys typed into a line edit through `filter`: a discarded key never arrives, a
// changed one arrives changed. Shortcuts (paste, undo ...) pass, so pasted text is not filtered.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject* parent, std::optional<QChar> (*filter)(QChar))
        : QObject(parent), filter_(filter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QChar> (*filter_)(QChar);
};

}  // namespace corvane::app
