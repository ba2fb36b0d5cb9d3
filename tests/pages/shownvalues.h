// What a page shows, as text: every check box, list, spin box, edit and label with its state, in
// the form's order. Tests compare it, or a digest of it, before and after a change of the page.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <string>
#include <vector>

namespace corvane::testing {

inline std::string ShownValues(const QWidget* page) {
    QString shown;
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        QString value;
        if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
            value = QString::number(int(box->checkState()));
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            value = QString::number(list->currentIndex()) + QLatin1Char('/') + list->currentText();
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            value = QString::number(spin->value()) + QLatin1Char('>') +
                    QString::number(spin->minimum());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            value = edit->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            value = label->text();
        } else {
            continue;
        }
        shown += control->objectName() + QLatin1Char('=') + value +
                 (control->isEnabled() ? QLatin1String(";") : QLatin1String(" off;"));
    }
    return shown.toStdString();
}

// A short digest of an image and the texts shown along the way.
inline std::string Digest(const std::vector<uint8_t>& image, const std::string& shown) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
    hash.addData(QByteArrayView(shown.data(), qsizetype(shown.size())));
    return hash.result().toHex().left(16).toStdString();
}

}  // namespace corvane::testing
