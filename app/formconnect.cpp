/*
 * Lists the serial ports and runs the dialog that picks a link kind and a port. The constructor
 * builds the controls and reads the remembered ports; picking a kind then preselects its port and
 * decides whether double dialling is offered, and ticking that opens the ring count. The Connect
 * button checks both choices, stores the port and accepts. The link kind travels as the text of
 * the combo box entry and is compared with the header's constants, so the entries must carry
 * exactly those texts.
 */
#include "app/formconnect.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "app/formmain.h"
#include "common/gui/hourglass.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/settingsstore.h"
#include "common/windows/formstyle.h"

namespace corvane::app {
namespace {

using windows::Named;

}  // namespace

// Takes the full device path, on Linux for example /dev/ttyUSB0, where portName() would give
// ttyUSB0. The same text is shown, stored and later compared, so another form here would keep
// remembered ports from matching the list.
QStringList SerialPortNames() {
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        names.append(port.systemLocation());
    }
    return names;
}

TfrmConnect::TfrmConnect(QWidget* owner, const QStringList& ports) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QStringLiteral("Connection Manager"));
    windows::ApplyFormFont(*this);
    resize(337, 314);

    auto* layout = new QVBoxLayout(this);
    auto* Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(81);
    // White under every theme, with dark text also under the dark ones.
    Panel1->setStyleSheet(QStringLiteral("background: white; color: black"));
    auto* header = new QVBoxLayout(Panel1);
    auto* title =
        Named(new QLabel(QStringLiteral("Connect to the panel"), Panel1), "lblConnectTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title);
    auto* detail = Named(new QLabel(QStringLiteral("Select the connection method, then select the "
                                                   "communications port to connect via. Select "
                                                   "double-dial to enable fax defeat."),
                                    Panel1),
                         "lblConnectDetail");
    detail->setWordWrap(true);
    header->addWidget(detail);
    layout->addWidget(Panel1);

    auto* pages = Named(new QTabWidget(this), "sPageControl1");
    auto* page = Named(new QWidget(pages), "tabPanelConnect");
    pages->addTab(page, QStringLiteral("Connect"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(
        Named(new QLabel(QStringLiteral("Connect Using:"), page), "lblConnectType"));
    // Gets no entries here, so its index stays -1 until the box has been filled and a kind chosen.
    cbxDeviceList = Named(new QComboBox(page), "cbxDeviceList");
    cbxDeviceList->setEditable(false);
    pageLayout->addWidget(cbxDeviceList);
    pageLayout->addWidget(
        Named(new QLabel(QStringLiteral("Select Port:"), page), "lblConnectSelectPort"));
    cbxPortList = Named(new QComboBox(page), "cbxPortList");
    cbxPortList->setEditable(true);
    cbxPortList->addItems(ports);
    // Filling an empty combo box makes Qt select the first entry. Going back to -1 also clears the
    // edit text, which cbxDeviceListChange needs: it writes an unlisted port only into an empty
    // box.
    cbxPortList->setCurrentIndex(-1);
    pageLayout->addWidget(cbxPortList);
    auto* group = Named(new QGroupBox(page), "sGroupBox1");
    auto* groupLayout = new QVBoxLayout(group);
    lblNumRings = Named(new QLabel(QStringLiteral("No. of Rings:"), group), "lblNumRings");
    // The ring count starts disabled to agree with the unticked double-dial box, which itself
    // waits for the modem kind.
    lblNumRings->setEnabled(false);
    spnNumRings = Named(new QSpinBox(group), "spnNumRings");
    spnNumRings->setRange(1, 15);
    spnNumRings->setValue(2);
    spnNumRings->setEnabled(false);
    groupLayout->addWidget(lblNumRings);
    groupLayout->addWidget(spnNumRings);
    pageLayout->addWidget(group);
    chkDoubleDial = Named(new QCheckBox(QStringLiteral("Double Dial"), page), "chkDoubleDial");
    chkDoubleDial->setEnabled(false);
    pageLayout->addWidget(chkDoubleDial);
    layout->addWidget(pages);

    auto* buttons = new QHBoxLayout();
    btnPanelConnect = Named(new QPushButton(QStringLiteral("Connect"), this), "btnPanelConnect");
    btnConnectCancel = Named(new QPushButton(QStringLiteral("&Close"), this), "btnConnectCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnPanelConnect);
    buttons->addWidget(btnConnectCancel);
    layout->addLayout(buttons);

    // QComboBox emits activated for a choice by the user, even of the same entry again, but not
    // for setCurrentIndex in code.
    connect(cbxDeviceList, &QComboBox::activated, this, [this] { cbxDeviceListChange(); });
    connect(chkDoubleDial, &QCheckBox::clicked, this, [this] { chkDoubleDialClick(); });
    // A failure (the settings cannot be written) is shown and the dialog stays open.
    connect(btnPanelConnect, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnPanelConnectClick(); }); });
    connect(btnConnectCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Read first because it is the fallback for the three kinds. With LastComm at /dev/ttyS0 and
    // only LastModemComm stored, as /dev/ttyUSB0, the modem gets /dev/ttyUSB0 and the other two
    // get /dev/ttyS0.
    const QString lastComm = platform::ReadSetting(QStringLiteral("LastComm"));
    lastModemPort = platform::ReadSetting(QStringLiteral("LastModemComm"), lastComm);
    lastDirectPort = platform::ReadSetting(QStringLiteral("LastDirectComm"), lastComm);
    lastNuboPort = platform::ReadSetting(QStringLiteral("LastNUBOComm"), lastComm);
}

void TfrmConnect::cbxDeviceListChange() {
    const QString kind = cbxDeviceList->currentText();
    QString port;
    if (kind == QLatin1String(kModemLink)) {
        chkDoubleDial->setEnabled(true);
        port = lastModemPort;
    } else if (kind == QLatin1String(kCloudLink)) {
        chkDoubleDial->setEnabled(false);
        port = lastNuboPort;
    } else {
        chkDoubleDial->setEnabled(false);
        port = lastDirectPort;
    }
    // The match is on the exact text, and the loop runs to the end, so the last of several equal
    // entries wins. With /dev/ttyS0 and /dev/ttyUSB0 listed and /dev/ttyUSB0 remembered, index 1
    // is selected. A listed port replaces whatever the box held.
    bool listed = false;
    for (int index = 0; index < cbxPortList->count(); ++index) {
        if (cbxPortList->itemText(index) == port) {
            cbxPortList->setCurrentIndex(index);
            listed = true;
        }
    }
    // A port that was typed (a pseudo-terminal, an adapter the system does not list) is offered
    // again in an empty box; a port box the user already filled keeps its text.
    if (!listed && !port.isEmpty() && cbxPortList->currentText().isEmpty()) {
        cbxPortList->setEditText(port);
    }
}

// Bound to clicked, which setChecked does not emit, so code that sets the tick itself has to call
// this to bring the ring controls in step.
void TfrmConnect::chkDoubleDialClick() {
    const bool ticked = chkDoubleDial->isChecked();
    lblNumRings->setEnabled(ticked);
    spnNumRings->setEnabled(ticked);
}

void TfrmConnect::btnPanelConnectClick() {
    auto& boxes = gui::MessageBoxSingleton::Instance();
    // Held in an optional so that it can end early: each path resets it before a message box or
    // accept(), or the wait cursor would stay up while the user reads. If a write throws,
    // unwinding destroys it.
    std::optional<gui::HourglassScope> hourglass(std::in_place);
    if (cbxDeviceList->currentIndex() == -1) {
        hourglass.reset();
        boxes.Show(QStringLiteral("Please select the connection method."),
                   QStringLiteral("No connection method specified."), MB_ICONERROR);
        return;
    }
    // Reads the text and not the index, because a typed port has no entry in the list.
    const QString port = cbxPortList->currentText();
    if (port.isEmpty()) {
        hourglass.reset();
        boxes.Show(QStringLiteral("Please select the port."), QStringLiteral("No port specified."),
                   MB_ICONERROR);
        return;
    }
    const QString kind = cbxDeviceList->currentText();
    // Starts with the cloud name, which the modem and direct kinds replace. A modem on
    // /dev/ttyUSB0 is stored under LastModemComm and again under LastComm, the fallback for kinds
    // without a port of their own.
    QString name = QStringLiteral("LastNUBOComm");
    if (kind == QLatin1String(kModemLink)) {
        name = QStringLiteral("LastModemComm");
    } else if (kind == QLatin1String(kDirectLink)) {
        name = QStringLiteral("LastDirectComm");
    }
    platform::WriteSetting(name, port);
    platform::WriteSetting(QStringLiteral("LastComm"), port);
    hourglass.reset();
    accept();
}

}  // namespace corvane::app
