#include "database/users.h"
#include "common/gui/list.h"
