/*
 * Moves the EEPROM image, the access cards and the hub remotes between the form's buffers and the
 * panel, and turns an image's stored codes into digit texts. Each transfer checks its context,
 * fills a TransferParams with a buffer and a retry count, and gives it with a worker to a runner,
 * which returns once the worker has ended. Writes send the form's own buffer, while reads fill a
 * local one that reaches the form only after a complete transfer. Cancelling comes back as a
 * result code, whereas a transfer that failed leaves as a TransferFailed exception.
 */
#include "plugin/core/adaptors/transferoperations.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/adaptors/cardnames.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/core/adaptors/transferworkers.h"
#include "plugin/core/pagekit/codeplacement.h"
#include "plugin/core/partialtransfer.h"

namespace corvane::plugin {

namespace {

constexpr int32_t kWriteRetries = 3;
constexpr int32_t kReadRetries = 6;
constexpr int32_t kHubReadRetries = 2;
// Size of the local arrays that receive a location's digits or bytes; GetCodeDigits also stops its
// loop here, so a larger length cannot read past the array.
constexpr int32_t kDigitCapacity = 256;
using pagekit::kCodeLengthLocation;
using pagekit::kDownloadCodeDigits;
using pagekit::kDownloadCodeLocation;
using pagekit::kInstallerCodeLocation;

constexpr char kWriteErrorCaption[] = "Data Write Error";
constexpr char kReadErrorCaption[] = "Data Read Error";
constexpr char kNoSectionText[] =
    "No partial transfer check boxes have been selected. Please select one and try again.";
// This text and the ones below it are not shown by this code: the runner throws them as the what()
// of TransferFailed, and the caller presents them.
constexpr char kEepromWriteError[] =
    "An error occurred and the data could not be sent to the panel, please check the connection "
    "and try again.";
constexpr char kEepromReadError[] =
    "An error occurred and the data could not be retrieved from the panel, please check the "
    "connection and try again.";
constexpr char kCardWriteError[] =
    "An error occurred and the data could not be sent to the panel.\n\n Please check that door "
    "interfaces have been enrolled and the connection between the computer and the panel is "
    "correct then try again.";
constexpr char kCardReadError[] =
    "An error occurred and the data could not be received from the panel.\n\n Please check that "
    "door interfaces have been enrolled and the connection between the computer and the panel is "
    "correct then try again.";
constexpr char kHubWriteError[] =
    "An error occurred and the data could not be written to the hub via the panel.\n\n Please "
    "check that Sky-ra 2 hubs have been enrolled and the connection between the computer and the "
    "hub , via the panel, is correct then try again.";
constexpr char kHubReadError[] =
    "An error occurred and the data could not be received from the hub via the panel.\n\n Please "
    "check that Sky-ra 2 hubs have been enrolled and the connection between the computer and the "
    "hub , via the panel, is correct then try again.";

// Without a model's routine no section is known: a partial transfer finds nothing ticked.
int32_t RangesWithoutSections(const IPartialSelection& selection, const CEepromDataHandler& handler,
                              AddressBlockList& blocks, bool partial, int32_t imageEnd,
                              bool skipLocation196) {
    return PartialTransferRanges({}, selection, handler, blocks, partial, imageEnd,
                                 skipLocation196);
}

PartialRangesRoutine Ranges(const TransferContext& c) {
    return c.partialRanges != nullptr ? c.partialRanges : RangesWithoutSections;
}

// Has to pass before any of the four pointers is used. The other two members are left out on
// purpose: a null partialRanges is replaced in Ranges, and progress is only handed on.
bool Ready(const TransferContext& c) {
    return c.form != nullptr && c.handler != nullptr && c.protocol != nullptr &&
           c.profile != nullptr;
}

void ShowPlainBox(const char* text, const char* caption) {
    gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(text), QString::fromUtf8(caption),
                                              MB_OK);
}

// Needs no case for failure, because the runners throw TransferFailed instead of returning an
// outcome for it.
uint8_t ResultOf(TransferOutcome outcome) {
    return outcome == TransferOutcome::Cancelled ? kTransferCancelled : kTransferDone;
}

// The card and hub operations show an error of their own work and answer "not run"; a failed
// transfer passes on to the host.
template <typename Body>
uint8_t ShowingErrors(const char* caption, Body&& body) {
    try {
        // TransferFailed derives from std::runtime_error, so its handler must stay ahead of the
        // std::exception one; in the other order a failed transfer would end in a box here and the
        // caller would see only "not run".
        return body();
    } catch (const TransferFailed&) {
        throw;
    } catch (const std::exception& error) {
        ShowPlainBox(error.what(), caption);
        return kTransferNotRun;
    }
}

// The record borrows the buffer, which therefore has to outlive the run. The address range and the
// result keep their defaults here and are set during the run.
TransferParams BaseParams(const TransferContext& c, uint8_t* buffer, int32_t retries) {
    TransferParams params;
    params.buffer = buffer;
    params.retries = retries;
    params.protocol = c.protocol;
    params.progress = c.progress;
    return params;
}

}  // namespace

uint8_t WriteEEPROMData(const TransferContext& c, bool partial, bool extended) {
    if (!Ready(c)) {
        return kTransferNotRun;
    }
    // The pages go into the image first, since both the location 196 decision and the bytes sent
    // are taken from it.
    c.form->StoreAllPages();
    TransferParams params = BaseParams(c, c.form->GetImage(), kWriteRetries);
    AddressBlockList blocks;
    const bool skip196 =
        IsLocation196Skipped(*c.handler, c.form->GetImage(), c.profile->rules.location196Write);
    const int32_t count =
        Ranges(c)(*c.form, *c.handler, blocks, partial, c.profile->imageLength, skip196);
    // Ticked sections whose locations have no layout rows leave nothing to send either.
    if (count < 1 || blocks.empty()) {
        // Only a partial transfer gets the notice, as the user can cure it by ticking a section; a
        // full one with nothing to send returns silently.
        if (partial) {
            ShowPlainBox(kNoSectionText, kWriteErrorCaption);
        }
        return kTransferNotRun;
    }
    return ResultOf(RunBlockTransfer(
        *c.form, blocks, params, extended ? RawEEPROMExtendedWriteWorker : RawEEPROMWriteWorker,
        extended ? "Writing EEPROM Data (Extended)" : "Writing EEPROM Data", kEepromWriteError));
}

uint8_t ReadEEPROMData(const TransferContext& c, bool partial, bool extended) {
    if (!Ready(c)) {
        return kTransferNotRun;
    }
    // The blocks land in a copy that replaces the working image only when every block arrived:
    // a failed or cancelled read leaves the image, and so the pages and codes, as they were.
    uint8_t* image = c.form->GetImage();
    // The copy takes one byte more than GetImageLength(), so the image must own that byte too; the
    // copy back at the end writes the same span.
    std::vector<uint8_t> received(image, image + std::size_t(c.form->GetImageLength()) + 1);
    TransferParams params = BaseParams(c, received.data(), c.profile->imageReadRetries);
    AddressBlockList blocks;
    c.form->StartTimer();
    const int32_t count =
        Ranges(c)(*c.form, *c.handler, blocks, partial, c.profile->imageLength, false);
    // The block is appended after the count was taken and does not raise it. With nothing ticked,
    // a count of 0 therefore still ends in the notice below, although the list is no longer empty.
    if (c.profile->rules.readAppendsLocation196) {
        AddLocationRangeBlocks(*c.handler, blocks, kSerialCodeLocation, kSerialCodeLocation, true);
    }
    if (count < 1 || blocks.empty()) {
        if (partial) {
            ShowPlainBox(kNoSectionText, kReadErrorCaption);
        }
        return kTransferNotRun;
    }
    const TransferOutcome outcome = RunBlockTransfer(
        *c.form, blocks, params, extended ? RawEEPROMExtendedReadWorker : RawEEPROMReadWorker,
        extended ? "Reading EEPROM Data (Extended)" : "Reading EEPROM Data", kEepromReadError);
    if (outcome != TransferOutcome::Done) {
        return kTransferCancelled;
    }
    // Bytes outside the transferred blocks return with the values they had when the copy was made.
    // The pages are loaded afterwards so that they show the new image.
    std::copy(received.begin(), received.end(), image);
    c.form->LoadAllPages();
    return kTransferDone;
}

uint8_t WriteDorvoCardData(const TransferContext& c) {
    if (!Ready(c)) {
        return kTransferNotRun;
    }
    return ShowingErrors(kWriteErrorCaption, [&] {
        // Storing the pages inside the guarded body means a standard exception raised there is
        // also shown in a box and answered as "not run".
        c.form->StoreDorvoPages();
        TransferParams params = BaseParams(c, c.form->GetDorvoBlock(), kWriteRetries);
        return ResultOf(RunTransfer(*c.form, params, DorvoCardsWriteWorker,
                                    "Writing dOrvo Card Data", kCardWriteError));
    });
}

uint8_t ReadDorvoCardData(const TransferContext& c) {
    if (!Ready(c)) {
        return kTransferNotRun;
    }
    return ShowingErrors(kReadErrorCaption, [&] {
        std::vector<uint8_t> cards(kCardAreaBytes, 0);
        TransferParams params = BaseParams(c, cards.data(), kReadRetries);
        c.form->StartTimer();
        uint8_t* block = c.form->GetDorvoBlock();
        // The names are captured from the block before the transfer, because ApplyCardRead needs
        // them together with the received cards.
        const std::vector<NamedCard> snapshot = SnapshotCardNames(block);
        const TransferOutcome outcome = RunTransfer(*c.form, params, DorvoCardsReadWorker,
                                                    "Reading dOrvo Card Data", kCardReadError);
        // The card area starts zeroed: applied after a cancel it would empty the cards not read.
        if (outcome != TransferOutcome::Done) {
            return kTransferCancelled;
        }
        ApplyCardRead(block, cards.data(), snapshot);
        c.form->LoadDorvoPages();
        return kTransferDone;
    });
}

uint8_t BiDiWriteData(const TransferContext& c) {
    if (!Ready(c)) {
        return kTransferNotRun;
    }
    return ShowingErrors(kWriteErrorCaption, [&] {
        // No pages are stored beforehand: the remote block is sent as it currently stands in the
        // form.
        TransferParams params = BaseParams(c, c.form->GetSkyra2Block(), kWriteRetries);
        return ResultOf(RunHubTransfer(*c.form, params, BiDiWriteWorker,
                                       "Writing Bi-Directional Data", kHubWriteError));
    });
}

uint8_t BiDiReadData(const TransferContext& c) {
    // The form is checked apart from Ready because the page reload at the end needs it even when
    // another pointer is null and no transfer runs.
    if (c.form == nullptr) {
        return kTransferNotRun;
    }
    uint8_t result = kTransferNotRun;
    if (Ready(c)) {
        result = ShowingErrors(kReadErrorCaption, [&] {
            // As the image read: the remotes take the hubs' block only when all of it arrived.
            uint8_t* block = c.form->GetSkyra2Block();
            std::vector<uint8_t> received(block, block + kRemoteBlockLength);
            TransferParams params = BaseParams(c, received.data(), kHubReadRetries);
            c.form->StartTimer();
            const TransferOutcome outcome = RunHubTransfer(
                *c.form, params, BiDiReadWorker, "Reading Bi-Directional Data", kHubReadError);
            if (outcome == TransferOutcome::Done) {
                std::copy(received.begin(), received.end(), block);
            }
            return ResultOf(outcome);
        });
    }
    // Reached after a finished, cancelled or not run transfer and after an error shown in a box;
    // TransferFailed skips it.
    c.form->LoadAllPages();
    return result;
}

void GetCodeDigits(const CEepromDataHandler& handler, char* out, const uint8_t* image,
                   int32_t location, int32_t length) {
    std::array<int32_t, kDigitCapacity> digits{};
    handler.GetDigits(location, image, digits.data(), kDigitCapacity);
    std::string text;
    for (int32_t i = 0; i < length && i < kDigitCapacity; ++i) {
        // A value above 9 adds two characters, so the text can outgrow the length: digits 1, 10,
        // 3, 4 with length 4 give "11034", of which "1103" is copied.
        text += std::to_string(digits[i]);
    }
    // Copies no terminator, so the caller has to end the text itself.
    std::memcpy(out, text.data(), std::min<std::size_t>(text.size(), std::size_t(length)));
}

void GetPanelCodes(const CEepromDataHandler& handler, char* installerOut, char* downloadOut,
                   const uint8_t* image) {
    std::array<uint8_t, kDigitCapacity> bytes{};
    handler.GetBytes(kCodeLengthLocation, image, bytes.data(), kDigitCapacity);
    // Only the value 4 selects the short installer code; 0, 5 or any other byte gives 6 digits.
    const int32_t length = bytes[0] == 4 ? 4 : 6;
    GetCodeDigits(handler, installerOut, image, kInstallerCodeLocation, length);
    // The download code has 4 digits whatever location 23 says, as the users page keeps it.
    GetCodeDigits(handler, downloadOut, image, kDownloadCodeLocation, kDownloadCodeDigits);
}

}  // namespace corvane::plugin
