// The keep-alive of an M350 connection: every 8 s one cycle of at most three "G01" exchanges;
// three failed tries leave the state 2 and end the thread.
#pragma once

#include "protocol/qorm350/m350library.h"

namespace corvane::protocol::m350 {

inline constexpr platform::Milliseconds kKeepAliveInterval{8000};
inline constexpr int kKeepAliveTries = 3;

// One cycle's exchanges, run while the cycle holds the wire. True when a try got a sound reply.
bool KeepAliveExchange(M350Library& library);

// The keep-alive thread's body: cycles until one gives up or the thread is asked to end.
void RunKeepAlive(M350Library& library);

}  // namespace corvane::protocol::m350
