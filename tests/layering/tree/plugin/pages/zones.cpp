#include <QLabel>

#include "plugin/core/pagekit/field.h"
