// A client exchange file as chosen for an import: a crafted file is refused with an
// ExchangeFileError or read with every text cut to its field; nothing in it runs or writes.
#include <cstddef>
#include <cstdint>

#include "app/exchangefile.h"
#include "database/accountconfighandler.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/eventloghandler.h"
#include "database/skyra2remotehandler.h"
#include "fuzz/scratchfolder.h"

namespace {

using namespace corvane;

template <typename Handler>
void ReadRows(sqlite3* file, int64_t accountSeq) {
    Handler handler(file);
    handler.SelectByAccount(accountSeq);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const app::ExchangeFile file =
            app::ExchangeFile::OpenForReading(fuzz::WriteScratchFile("f.csf", data, size));
        for (const Account& account : app::ReadExchangeAccounts(file)) {
            ReadRows<database::CAccountConfigHandler>(file.Handle(), account.Seq);
            ReadRows<database::CEventLogHandler>(file.Handle(), account.Seq);
            ReadRows<database::CDorvoCardHandler>(file.Handle(), account.Seq);
            ReadRows<database::CDorvoLevelHandler>(file.Handle(), account.Seq);
            ReadRows<database::CDorvoDoorHandler>(file.Handle(), account.Seq);
            ReadRows<database::CSkyra2RemoteHandler>(file.Handle(), account.Seq);
        }
    } catch (const app::ExchangeFileError&) {
        // The clean refusal.
    }
    return 0;
}
