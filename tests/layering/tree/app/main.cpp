#include "protocol/frame.h"
#include "binding/proxy.h"
