#include "common/gui/list.h"
#include "database/users.h"
