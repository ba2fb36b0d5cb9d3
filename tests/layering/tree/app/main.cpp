#include "binding/proxy.h"
#include "protocol/frame.h"
