#include "abi/table.h"
