// The transport module "Comms.so" as the protocol libraries bind it: one serial port per process,
// reached through plain functions looked up by name. Every function is extern "C" and noexcept and
// blocks the calling thread at most for the time-outs described with it. The module serves one
// caller at a time; concurrent calls are serialised.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Results of Connect.
#define COMMS_CONNECT_OK 0
#define COMMS_CONNECT_FAILED 1         // any other failure; see CommsLastErrorText
#define COMMS_CONNECT_NO_PERMISSION 2  // the device exists but may not be opened
#define COMMS_CONNECT_BUSY 3           // another program (or handle) holds the port
#define COMMS_CONNECT_NOT_FOUND 4      // no such device
#define COMMS_CONNECT_NOT_SERIAL 5     // the path is not a serial device
#define COMMS_CONNECT_BAD_RATE 6       // the baud rate is not one the port supports

// Opens `port` (a device path) raw, 8 data bits, no parity, one stop bit, no flow control, at
// `baudRate`, exclusively. Opening the port that is already open keeps it open and applies the
// rate again (the modem and the protocol library share one port). `slowLink` and `mode` are
// accepted and have no effect. The read time-outs start at their defaults on a fresh open.
typedef int32_t (*CommsConnectFn)(const char* port, int32_t baudRate, uint8_t slowLink,
                                  int32_t mode);
// Restores the port's former settings and closes it. Always 1.
typedef int32_t (*CommsDisconnectFn)(void);
// Writes `length` bytes within the write time-outs; answers the number written (0 on a closed
// port or a closed peer). `third` and `fourth` have no effect.
typedef int32_t (*CommsWriteFn)(const void* data, int32_t length, int32_t third, uint8_t fourth);
// Reads up to `max` bytes under the read time-outs (below); stores and answers their count.
typedef int32_t (*CommsReadFn)(void* buffer, int32_t max, int32_t* count);
// Discards received bytes not yet read.
typedef void (*CommsPurgeFn)(void);
// Waits up to `timeout` ms for received data; 1 when some is waiting, 0 when none came, -1 when
// no port is open. `a` and `b` have no effect.
typedef int32_t (*CommsWaitFn)(int32_t a, int32_t b, int32_t timeout);
// Sets the time-outs in ms, as a Win32 port has them. Reads: a read ends when `max` bytes came,
// when readPerByte * max + readConstant passed since it began (no total limit when both are 0),
// or when readInterval passed after a byte without a next one (0: no interval limit; -1 with both
// totals 0: answer at once with what is waiting). The interval is never shorter than the time of
// two characters at the port's rate plus 20 ms, the gap a USB serial adapter leaves between the
// bursts it passes on. Writes: writePerByte * length + writeConstant (0: no limit). Totals beyond
// 2^31 - 1 ms are held there. Answers 1, or 0 when a value is below -1.
typedef int32_t (*CommsSetTimeoutsFn)(int32_t readInterval, int32_t readPerByte,
                                      int32_t readConstant, int32_t writePerByte,
                                      int32_t writeConstant);
// Stores the open port's file descriptor (-1 when none) and answers 1 when a port is open. The
// descriptor stays owned by the module and is valid until Disconnect.
typedef int32_t (*CommsGetPortHandleFn)(intptr_t* handle);
// Reads the modem's text answer: the bytes that come under the read time-outs, at most max - 1,
// NUL-terminated in `buffer`; stores their count.
typedef void (*CommsReadModemResponseFn)(char* buffer, int32_t* count, int32_t max);
// Reads one panel reply frame, or as much of it as came, at most `max` bytes: once the start
// byte and the length field are in, it asks for no more than the frame holds. Once the start byte
// is in, a pause in the middle of the frame does not end the read; the total time-out does.
// Stores the count.
typedef void (*CommsReadPanelResponseFn)(uint8_t* buffer, int32_t* count, int32_t max);
// The text of the last failed Connect ("no permission for /dev/ttyS0" ...); empty after success.
// The text stays valid until the next Connect.
typedef const char* (*CommsLastErrorTextFn)(void);

#ifdef __cplusplus
}
#endif

// Default time-outs after a fresh Connect.
#define COMMS_DEFAULT_READ_INTERVAL 100
#define COMMS_DEFAULT_READ_PER_BYTE 10
#define COMMS_DEFAULT_READ_CONSTANT 500
#define COMMS_DEFAULT_WRITE_PER_BYTE 10
#define COMMS_DEFAULT_WRITE_CONSTANT 1000
