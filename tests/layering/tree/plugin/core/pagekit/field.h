#include <QtWidgets/QLabel>
#include <QString>
#include "plugin/core/eeprom.h"
