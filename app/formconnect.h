// The modal dialog in which the user chooses how to reach a panel: the link kind, the serial port
// and, for a modem, double dialling. It connects nothing; an accepted choice is remembered per
// link kind in the program settings and read back by the caller from the controls.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

namespace corvane::app {

inline constexpr char kModemLink[] = "KVR Modem";
inline constexpr char kDirectLink[] = "Direct Connection";
inline constexpr char kCloudLink[] = "NUBO Connection";

// The serial ports of this computer as device paths, in the order the system lists them.
QStringList SerialPortNames();

class TfrmConnect : public QDialog {
    Q_OBJECT
public:
    // Lists `ports` and reads the remembered port of each link kind; selects neither kind nor port.
    TfrmConnect(QWidget* owner, const QStringList& ports);

    QComboBox* cbxDeviceList;
    QComboBox* cbxPortList;
    QLabel* lblNumRings;
    QSpinBox* spnNumRings;
    QCheckBox* chkDoubleDial;
    QPushButton* btnPanelConnect;
    QPushButton* btnConnectCancel;

    // Preselects the remembered port of the chosen kind; a caller that selects a kind in code
    // calls it itself.
    void cbxDeviceListChange();
    void chkDoubleDialClick();
    void btnPanelConnectClick();

    QString lastDirectPort;
    QString lastModemPort;
    QString lastNuboPort;
};

}  // namespace corvane::app
