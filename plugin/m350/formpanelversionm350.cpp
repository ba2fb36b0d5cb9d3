/*
 * Shows three texts cut from a panel's identity buffer in a small dialog. The labels start with a
 * placeholder, so SetIdentity should be called before the dialog is run.
 */
#include "plugin/m350/formpanelversionm350.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

namespace corvane::plugin::m350 {

namespace {

// Stops at the zero byte or the buffer's end, whichever comes first: with size 12 and offset 10 it
// reads 2 characters at most. An offset at or past the end gives an empty text.
QString TextAt(const char* identity, std::size_t size, std::size_t offset) {
    if (offset >= size) {
        return QString();
    }
    return QString::fromLatin1(identity + offset,
                               qsizetype(strnlen(identity + offset, size - offset)));
}

QLabel* ValueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("NULL"), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TfrmPanelVersionM350::TfrmPanelVersionM350(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TfrmPanelVersionM350"));
    setWindowTitle(QStringLiteral("Panel Version"));
    lblPanelType = ValueLabel("lblPanelType", this);
    lblPanelVersion = ValueLabel("lblPanelVersion", this);
    lblPanelCountry = ValueLabel("lblPanelCountry", this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Panel Type:"), lblPanelType);
    form->addRow(QStringLiteral("Panel Version:"), lblPanelVersion);
    form->addRow(QStringLiteral("Country:"), lblPanelCountry);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// A field isn't cut where the next one starts: a country without a zero byte in bytes 0 to 4 would
// run on into the type.
void TfrmPanelVersionM350::SetIdentity(const char* identity, std::size_t size) {
    lblPanelCountry->setText(TextAt(identity, size, 0));
    lblPanelType->setText(TextAt(identity, size, 5));
    lblPanelVersion->setText(TextAt(identity, size, 10));
}

}  // namespace corvane::plugin::m350
