// The main window's programming transfers: receiving the panel's image (then its cards and hub
// remotes) into the plug-in, sending the plug-in's image (then hub remotes and cards) to the
// panel with the codes read back into the account, and storing the plug-in's current data.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/accountbuffers.h"
#include "app/audittrail.h"
#include "app/formmain.h"
#include "app/pluginoffers.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"

namespace corvane::app {
namespace {

constexpr char kSendQuestion[] =
    "This will overwrite all programmed locations on the Panel with Corvane location data! Do "
    "you want to continue?";
constexpr char kSendCancelledText[] =
    "Sending to the panel was cancelled. The panel may hold only part of the data.";
constexpr char kReceiveCancelledText[] =
    "Receiving from the panel was cancelled. The account's programming was not changed.";
// Starts with line breaks because it is appended to the text of the exception that ended the read,
// giving one message with the cause first.
constexpr char kReceiveFailedNote[] = "\n\nThe account's programming was not changed.";
constexpr char kFailedMark[] = " FAILED!";
// A build may control access through its pages without a card transfer to the panel (the V20
// 2.60): the host says so instead of calling an operation the module lacks.
constexpr char kCardsNotReceivedText[] =
    "The access cards were not received: the panel module of this firmware version has no card "
    "transfer. The account's doors and cards are kept as they are.";
constexpr char kCardsNotSentText[] =
    "The access cards were not sent: the panel module of this firmware version has no card "
    "transfer.";
// The plug-in writes at most six digits and no terminator.
constexpr std::size_t kCodeBufferSize = 10;

// One byte past the last byte any layout row addresses.
std::size_t LayoutEnd(const std::vector<PanelConfig>& layout) {
    // Rounds each row's bit count up to whole bytes and keeps the largest end. A row at address
    // 100 with 12 bits takes (12 + 7) / 8 = 2 bytes and ends at 102. A row with no bits still
    // counts as one byte, a negative address counts as 0, and an empty layout gives 0.
    std::size_t end = 0;
    for (const PanelConfig& row : layout) {
        const int32_t bytes = std::max(1, (row.EEPROM_BitCount + 7) / 8);
        end = std::max<std::size_t>(
            end, std::size_t(std::max(0, row.EEPROM_Address)) + std::size_t(bytes));
    }
    return end;
}

// Clears the whole field first, so a shorter new code leaves no digits of a longer old one behind.
// At most N - 1 characters are copied, which keeps the last element as terminator: a field of 7
// takes "123456" and its zero. The cast through unsigned char stops a negative char from widening
// into a different character.
template <std::size_t N>
void CopyCode(char16_t (&field)[N], const char (&digits)[kCodeBufferSize]) {
    std::fill(std::begin(field), std::end(field), u'\0');
    const std::size_t length = std::min(strnlen(digits, kCodeBufferSize - 1), N - 1);
    std::transform(digits, digits + length, field,
                   [](char c) { return char16_t(static_cast<unsigned char>(c)); });
}

}  // namespace

// The four menu commands differ only in direction and in the partial flag. The extended flag comes
// from the open account each time, not from the user's choice.
void TfrmMain::PnlReceiveFullActionExecute() {
    ReceiveFromPanel(false, account_.NuboExtended);
}

void TfrmMain::PnlReceivePartialActionExecute() {
    ReceiveFromPanel(true, account_.NuboExtended);
}

void TfrmMain::PnlSendFullActionExecute() {
    SendToPanel(false, account_.NuboExtended);
}

void TfrmMain::PnlSendPartialActionExecute() {
    SendToPanel(true, account_.NuboExtended);
}

// Reads the image first and goes on to cards and then remotes only when the image came in
// completely. A cancelled or failed image ends the transfer after its audit line, so the account
// is never given cards that belong to an image it did not get.
void TfrmMain::ReceiveFromPanel(bool partial, bool extended) {
    if (!CheckPermission(kReceivePermission)) {
        return;
    }
    // Both flags are declared outside the busy section and set inside it by reference. The message
    // boxes that depend on them can then wait until RunWhileBusy has returned.
    bool cancelled = false;
    bool cardsNotTransferred = false;
    RunWhileBusy(true, [&] {
        if (GuiWrapper != nullptr) {
            const auto logFailed = [this] {
                LogAction(kUserLine, AccountAuditText(QStringLiteral("Download from panel failed "),
                                                      account_.OpenAccount));
            };
            uint8_t image = GUI_TRANSFER_NOT_RUN;
            try {
                image = GuiWrapper->ReadEEPROMData(partial, extended);
            } catch (const std::exception& error) {
                // The plug-in reads into a copy: its image, pages and codes are as before.
                logFailed();
                // A standard exception is replaced by one that adds the note to its text, while
                // the handler below passes anything else on unchanged because it has no text to
                // extend. Both write the audit line before rethrowing.
                throw std::runtime_error(std::string(error.what()) + kReceiveFailedNote);
            } catch (...) {
                logFailed();
                throw;
            }
            if (image == GUI_TRANSFER_CANCELLED) {
                // The user asked to stop: nothing more is read.
                cancelled = true;
                LogAction(kUserLine,
                          AccountAuditText(QStringLiteral("Download from panel cancelled "),
                                           account_.OpenAccount));
            } else if (image != GUI_TRANSFER_DONE) {
                logFailed();
            } else {
                LogAction(kUserLine,
                          AccountAuditText(QStringLiteral("Download from panel complete "),
                                           account_.OpenAccount));
                // There are three cases: the transfer takes no cards, so nothing happens; it takes
                // cards and the build can transfer them, so they are read; or it takes cards and
                // the build cannot, so only the flag for the later message is set.
                const bool cardsWanted = TransferTakesCards(*GuiWrapper, partial);
                cardsNotTransferred = cardsWanted && !GuiWrapper->OffersDorvoCardTransfers();
                if (cardsWanted && !cardsNotTransferred) {
                    // The first callable does the transfer and supplies the answer for the normal
                    // audit line. The second writes the failure line, with GUI_TRANSFER_NOT_RUN
                    // standing in because a read that threw has no answer to log.
                    const uint8_t cards = LoggingFailure(
                        [&] { return GuiWrapper->ReadDorvoCardData(partial); },
                        [&] {
                            LogAction(kUserLine,
                                      TransferAuditText("Download dorvo cards to panel ", true,
                                                        account_.OpenAccount, GUI_TRANSFER_NOT_RUN,
                                                        kFailedMark));
                        });
                    LogAction(kUserLine, TransferAuditText("Download dorvo cards to panel ", true,
                                                           account_.OpenAccount, cards));
                }
                if (TransferTakesRemotes(*GuiWrapper, partial)) {
                    const uint8_t remotes = LoggingFailure(
                        [&] { return GuiWrapper->BiDiReadData(partial); },
                        [&] {
                            LogAction(kUserLine,
                                      TransferAuditText("Download Remotes from  Sky-ra 2 Hub ",
                                                        false, account_.OpenAccount,
                                                        GUI_TRANSFER_NOT_RUN, kFailedMark));
                        });
                    // The buffer takes the plug-in's block whatever the read answered.
                    if (account_.Skyra2Data.size() >= std::size_t(kRemoteBlockLength) &&
                        GuiWrapper->HasExport("GetCurrentSkyra2Data")) {
                        // Reached only when the buffer holds at least kRemoteBlockLength bytes, as
                        // the call is given a bare pointer and no length, and when this build
                        // exports the function.
                        GuiWrapper->GetCurrentSkyra2Data(account_.Skyra2Data.data());
                    }
                    LogAction(kUserLine,
                              TransferAuditText("Download Remotes from  Sky-ra 2 Hub ", false,
                                                account_.OpenAccount, remotes, " FAILED!"));
                }
            }
        }
    });
    if (cancelled) {
        Show(QLatin1String(kReceiveCancelledText), QStringLiteral("Information"),
             MB_OK | MB_ICONINFORMATION);
    }
    if (cardsNotTransferred) {
        Show(QLatin1String(kCardsNotReceivedText), QStringLiteral("Information"),
             MB_OK | MB_ICONINFORMATION);
    }
}

// Asks for confirmation after the permission check, then sends the image, the remotes and the
// cards in that order. Receiving takes the last two the other way round.
void TfrmMain::SendToPanel(bool partial, bool extended) {
    if (!CheckPermission(kSendPermission)) {
        return;
    }
    if (Show(QLatin1String(kSendQuestion), QStringLiteral("Question"), MB_YESNO | MB_ICONWARNING) !=
        IDYES) {
        return;
    }
    bool cancelled = false;
    bool cardsNotTransferred = false;
    RunWhileBusy(true, [&] {
        if (GuiWrapper != nullptr) {
            const uint8_t image = LoggingFailure(
                [&] { return GuiWrapper->WriteEEPROMData(partial, extended); },
                [&] {
                    LogAction(kUserLine, AccountAuditText(QStringLiteral("Upload to panel failed "),
                                                          account_.OpenAccount));
                });
            if (image == GUI_TRANSFER_CANCELLED) {
                // Part of the image may have gone out: its codes are not the panel's for sure,
                // and the user asked to stop, so nothing more is sent.
                cancelled = true;
                LogAction(kUserLine, AccountAuditText(QStringLiteral("Upload to panel cancelled "),
                                                      account_.OpenAccount));
            } else if (image == GUI_TRANSFER_DONE) {
                // The codes are read back after every full send, but after a partial one only when
                // the codes were among the selected parts. Otherwise the panel's codes were not
                // touched and the account's stay as they are.
                if (!partial || GuiWrapper->AreCodesSelected() != 0) {
                    const int32_t length = account_.ImageCopyLength();
                    if (length > 0) {
                        GuiWrapper->GetCurrentData(account_.PanelData.data(), length);
                    }
                    // The plug-in finds the codes through the layout: the image it reads covers
                    // every row, also when the account's own image is shorter.
                    std::vector<uint8_t> codeImage(
                        std::max(account_.PanelData.size(),
                                 session_ != nullptr
                                     ? LayoutEnd(session_->Handlers().panelConfig.Records)
                                     : std::size_t(0)),
                        0);
                    // The part beyond the account's image stays zero. With an image of 2000 bytes
                    // and a layout ending at 2100, the plug-in gets 2100 bytes, the last 100 of
                    // them zero. Without a session the layout counts as 0 and the image keeps the
                    // account's size.
                    std::copy(account_.PanelData.begin(), account_.PanelData.end(),
                              codeImage.begin());
                    // Zero-filled because the plug-in writes no terminator: six digits in ten
                    // bytes leave zeros behind them, and CopyCode finds the end of the code there.
                    char installer[kCodeBufferSize] = {};
                    char download[kCodeBufferSize] = {};
                    GuiWrapper->GetPanelCodes(installer, download, codeImage.data());
                    CopyCode(account_.OpenAccount.InstallerCode, installer);
                    CopyCode(account_.OpenAccount.DownloadCode, download);
                    // Has to follow the two CopyCode calls, since it writes the record to the
                    // database with the codes it holds at that moment. The audit line for a
                    // complete upload comes after it.
                    StoreCurrentData(account_.OpenAccount);
                }
                LogAction(kUserLine, AccountAuditText(QStringLiteral("Upload to panel complete "),
                                                      account_.OpenAccount));
            } else {
                LogAction(kUserLine, AccountAuditText(QStringLiteral("Upload to panel failed "),
                                                      account_.OpenAccount));
            }
            // Only a cancel skips the remotes and cards. After an image that failed without
            // throwing they are still tried, and each gets its own audit line.
            if (!cancelled) {
                if (TransferTakesRemotes(*GuiWrapper, partial)) {
                    const uint8_t remotes = LoggingFailure(
                        [&] { return GuiWrapper->BiDiWriteData(partial); },
                        [&] {
                            LogAction(kUserLine,
                                      TransferAuditText("Upload Skyra 2 Remotes To Panel ", true,
                                                        account_.OpenAccount, GUI_TRANSFER_NOT_RUN,
                                                        kFailedMark));
                        });
                    LogAction(kUserLine, TransferAuditText("Upload Skyra 2 Remotes To Panel ", true,
                                                           account_.OpenAccount, remotes));
                }
                const bool cardsWanted = TransferTakesCards(*GuiWrapper, partial);
                cardsNotTransferred = cardsWanted && !GuiWrapper->OffersDorvoCardTransfers();
                if (cardsWanted && !cardsNotTransferred) {
                    const uint8_t cards = LoggingFailure(
                        [&] { return GuiWrapper->WriteDorvoCardData(0); },
                        [&] {
                            LogAction(kUserLine,
                                      TransferAuditText("Upload dorvo cards to panel ", true,
                                                        account_.OpenAccount, GUI_TRANSFER_NOT_RUN,
                                                        kFailedMark));
                        });
                    LogAction(kUserLine, TransferAuditText("Upload dorvo cards to panel ", true,
                                                           account_.OpenAccount, cards));
                }
            }
        }
    });
    if (cancelled) {
        Show(QLatin1String(kSendCancelledText), QStringLiteral("Information"),
             MB_OK | MB_ICONINFORMATION);
    }
    if (cardsNotTransferred) {
        Show(QLatin1String(kCardsNotSentText), QStringLiteral("Information"),
             MB_OK | MB_ICONINFORMATION);
    }
}

// Refreshes the image and access block held in account_ from the plug-in, then writes the given
// record's row. Without a plug-in the buffers keep their contents and the row is still written;
// without a session nothing is written and no message appears.
void TfrmMain::StoreCurrentData(Account& account) {
    if (GuiWrapper != nullptr) {
        const int32_t length = account_.ImageCopyLength();
        // A length of zero or less means there is no image to fill, and the plug-in is then not
        // called.
        if (length > 0) {
            GuiWrapper->GetCurrentData(account_.PanelData.data(), length);
        }
        // Asked only of a build that has the block: the firmware 1.00 forwarder exports none.
        if (account_.DorvoData.size() >= std::size_t(kDorvoDataLength) &&
            HandsOutAccessBlock(*GuiWrapper)) {
            GuiWrapper->GetCurrentDorvoData(account_.DorvoData.data());
        }
    }
    // The row gets the scrambled form; the record stays in clear, also if the update throws.
    Account stored = account;
    // Works on the copy made just above, so the scrambled text goes to the database and never into
    // the record the program goes on using.
    security::ScrambleAccount(stored);
    security::UnscrambleAccount(account);
    // The account connects with these codes next time: a row left behind must not pass unseen.
    if (session_ != nullptr && !session_->Handlers().accounts.Update(stored)) {
        Show(QStringLiteral("The client account could not be updated in the database; it still "
                            "holds its previous codes.\n\n") +
                 QString::fromUtf8(session_->Handlers().accounts.LastError),
             QStringLiteral("Error"), MB_ICONERROR);
    }
}

}  // namespace corvane::app
