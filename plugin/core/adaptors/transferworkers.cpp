/*
 * Adapts the protocol layer's differing calls to one common signature, so that a runner can start
 * any transfer with nothing but its record. The workers differ only in which fields they pass on
 * and in what order. They check no field themselves, so the protocol pointer has to be set before
 * a worker starts.
 */
#include "plugin/core/adaptors/transferworkers.h"

#include "plugin/core/proxy/qorwrapper.h"

namespace corvane::plugin {

namespace {

// Any non-zero byte counts as success, 255 as much as 1.
bool Yes(uint8_t answer) {
    return answer != 0;
}

}  // namespace

void RawEEPROMWriteWorker(TransferParams& p) {
    p.result = Yes(p.protocol->RawEEPROMWrite(p.buffer, p.first, p.last, p.retries, p.progress));
}

void RawEEPROMExtendedWriteWorker(TransferParams& p) {
    p.result =
        Yes(p.protocol->RawEEPROMExtendedWrite(p.buffer, p.first, p.last, p.retries, p.progress));
}

void RawEEPROMReadWorker(TransferParams& p) {
    p.result = Yes(
        p.protocol->RawEEPROMRead(p.buffer, p.first, p.last, p.retries, p.progress, p.reserved));
}

void RawEEPROMExtendedReadWorker(TransferParams& p) {
    p.result = Yes(p.protocol->RawEEPROMExtendedRead(p.buffer, p.first, p.last, p.retries,
                                                     p.progress, p.reserved));
}

void RawEventLogReadWorker(TransferParams& p) {
    p.result = Yes(p.protocol->RawEventLogRead(p.buffer, p.first, p.last, p.recordSize, p.retries,
                                               p.progress));
}

void RawEventLogExtendedReadWorker(TransferParams& p) {
    p.result = Yes(p.protocol->RawEventLogExtendedRead(p.buffer, p.first, p.last, p.recordSize,
                                                       p.retries, p.progress));
}

void DorvoCardsWriteWorker(TransferParams& p) {
    p.result = Yes(p.protocol->DorvoCardsWrite(p.buffer, p.first, p.retries, p.progress));
}

void DorvoCardsReadWorker(TransferParams& p) {
    p.result = Yes(p.protocol->DorvoCardsRead(1, p.buffer, p.first, p.retries, p.progress));
}

void BiDiWriteWorker(TransferParams& p) {
    p.result = Yes(p.protocol->BiDiWrite(p.buffer, p.first, p.retries, p.progress));
}

void BiDiReadWorker(TransferParams& p) {
    p.result = Yes(p.protocol->BiDiRead(1, p.buffer, p.first, p.retries, p.progress));
}

void DorvoLogSectionReader(TransferParams& p) {
    int requested = 0;
    int read = 0;
    for (int door = 1; door <= kDoorLogDoors; ++door) {
        // Doors count from 1 but the record's arrays from 0, so door 8 uses entry 7.
        if (!p.doorRequested[door - 1]) {
            continue;
        }
        ++requested;
        // A door that answers no does not end the loop. An exception does, and then p.result keeps
        // its earlier value.
        if (Yes(p.protocol->DorvoTransactionRead(door, p.doorBuffers[door - 1], p.first, p.retries,
                                                 p.progress))) {
            ++read;
        }
    }
    // With doors 1 and 3 ticked and only 3 read, AnyTickedRead gives true and the other rule false
    // (1 of 2). The requested > 0 test keeps 0 == 0 from passing as success.
    p.result =
        p.doorLogRule == DoorLogRule::AnyTickedRead ? read > 0 : requested > 0 && read == requested;
}

}  // namespace corvane::plugin
