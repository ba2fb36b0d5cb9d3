// V-family and M360 replies as the libraries read them: the login, the queries, write
// acknowledgements, the block reads of EEPROM, event log, door log, cards and remotes, the
// boot-loader menu, the keep-alive's answer and the modem's answer to a dial. None may read or
// write outside its buffers or hang, whatever the panel sends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "common/platform/clock.h"
#include "fuzz/fuzzline.h"
#include "protocol/bootloader.h"
#include "protocol/doorcards.h"
#include "protocol/doortransactions.h"
#include "protocol/eepromtransfer.h"
#include "protocol/eventlogread.h"
#include "protocol/hubremotes.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "protocol/panelconnection.h"
#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"
#include "protocol/panelqueries.h"
#include "protocol/variant.h"

namespace {

using namespace corvane;
using namespace corvane::protocol;

void Run(LibraryState& library, int operation) {
    switch (operation) {
        case 0: {
            // The keep-alive thread an accepted login starts waits while the state says opening.
            library.SetConnectionState(kStateOpening);
            PanelConnection connection(library);
            connection.Authenticate("1234", "123456", nullptr);
            break;
        }
        case 1: {
            PanelConnectionParams params{};
            params.directLink = 0;
            params.port = "/dev/null";
            params.baudRate = 1200;
            std::snprintf(params.telephone, sizeof params.telephone, "0123456789");
            params.telephoneLength = 10;
            PanelConnection connection(library);
            connection.Connect(&params);
            break;
        }
        case 2: {
            char identity[PANEL_IDENTITY_LENGTH] = {};
            GetPanelID(library, identity);
            break;
        }
        case 3: {
            PanelDateTime clock{};
            GetPanelDateTime(library, &clock);
            const PanelDateTime set{12, 30, 1, 6, 2026};
            SetPanelDateTime(library, &set);
            break;
        }
        case 4: {
            std::array<char, PANEL_STATUS_RECORD_LENGTH + 1> status{};
            GetPanelStatus(library, status.data());
            SetPanelStatus(library, "11110000##00000000");
            break;
        }
        case 5: {
            std::vector<char> zones(ZONE_STATUS_RECORD_LENGTH, '0');
            GetZoneStatus(library, zones.data());
            break;
        }
        case 6: {
            std::vector<uint8_t> image(4096);
            RawEEPROMRead(library, image.data(), 0, 300, 2, nullptr);
            break;
        }
        case 7: {
            std::vector<uint8_t> image(4096);
            RawEEPROMExtendedRead(library, image.data(), 0, 300, 2, nullptr);
            break;
        }
        case 8: {
            const std::vector<uint8_t> image(4096, 0x30);
            RawEEPROMWrite(library, image.data(), 0, 300, 2, nullptr);
            break;
        }
        case 9: {
            // The ring of 1000 records; a read of 40 from near its end wraps.
            std::vector<uint8_t> records(kEventLogRingRecords * 9);
            RawEventLogRead(library, records.data(), 990, 40, 9, 2, nullptr);
            break;
        }
        case 10: {
            std::vector<uint8_t> records(kEventLogRingRecords * 12);
            RawEventLogExtendedRead(library, records.data(), 0, 40, 12, 2, nullptr);
            break;
        }
        case 11: {
            std::vector<uint8_t> log(kDoorLogBytes);
            DorvoTransactionRead(library, 1, log.data(), 2, nullptr);
            break;
        }
        case 12: {
            std::vector<uint8_t> cards(kCardAreaBytes);
            DorvoCardsRead(library, 1, cards.data(), 2, nullptr);
            char bits[18] = {};
            SetDoorInterface(library, bits);
            break;
        }
        case 13: {
            std::vector<uint8_t> remotes(kRemoteBlockBytes);
            BiDiRead(library, remotes.data(), 2, nullptr);
            break;
        }
        case 14:
            InitialiseBootloader(library);
            break;
        default: {
            // The keep-alive's answer: one reply read, then the acknowledgement test.
            std::vector<uint8_t> reply(kMaxPayload + kFrameOverhead);
            const int32_t count =
                ReadPanelReply(library, reply.data(), static_cast<int32_t>(reply.size()));
            IsAcceptedAck(reply.data(), count);
            IsDataReply(reply.data(), count, 8);
            break;
        }
    }
}

}  // namespace

// First byte: the operation (low four bits), the M360 dialect (0x10), whether each reply chunk
// comes framed (0x20) and whether the link is slow (0x40). The rest are the reply chunks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t control = data[0];
    const ProtocolVariant& variant = (control & 0x10) != 0 ? kQorM360Variant : kQorV90Variant;
    platform::ManualClock clock;
    auto line = std::make_unique<fuzz::FuzzLine>(fuzz::Chunks(data + 1, size - 1, control & 0x20));
    auto modem = std::make_unique<CModem>(
        std::make_unique<fuzz::FuzzLine>(std::deque<fuzz::Bytes>{}), clock);
    LibraryState library(variant, std::move(line), std::move(modem), clock);
    library.SetLink({true, (control & 0x40) != 0, false});
    try {
        Run(library, control & 0x0F);
    } catch (const std::exception&) {
        // A refusal raised as an error is a clean answer to a bad reply.
    }
    return 0;
}
