#include <QString>
#include <QtWidgets/QLabel>

#include "plugin/core/eeprom.h"
