#include <QWidget>

#include "app/formmain.h"
#include "comms/serialport.h"
