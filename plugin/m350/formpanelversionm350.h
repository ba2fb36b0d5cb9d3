// The M350's panel-version dialog: country, panel type and version from the panel's identity.
#pragma once

#include <QDialog>
#include <QLabel>
#include <cstddef>

namespace corvane::plugin::m350 {

class TfrmPanelVersionM350 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPanelVersionM350(QWidget* owner);
    // The identity buffer: the country at byte 0, the type at 5, the version at 10, each up to
    // its zero byte and never past the buffer.
    void SetIdentity(const char* identity, std::size_t size);

    QLabel* lblPanelType;
    QLabel* lblPanelVersion;
    QLabel* lblPanelCountry;
};

}  // namespace corvane::plugin::m350
