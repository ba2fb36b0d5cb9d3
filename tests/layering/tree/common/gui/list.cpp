#include "database/users.h"
