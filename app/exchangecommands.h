// The client exchange commands: Export Clients and Import Clients. Both copy through handlers of
// their own, so the open account and the handlers its plug-in holds are never touched; the open
// account itself cannot be overwritten.
#pragma once

#include <memory>

#include "app/commandwindow.h"
#include "app/openaccountstate.h"

namespace corvane::app {

class TfrmImportExportClients;

class ExchangeCommands {
public:
    ExchangeCommands(ICommandWindow& window, const OpenAccountState& account)
        : window_(window), account_(account) {}

    void Export();
    void Import();

private:
    // The chooser of the clients and the file, in the mode of the command.
    std::unique_ptr<TfrmImportExportClients> Chooser(bool importing);

    ICommandWindow& window_;
    const OpenAccountState& account_;
};

}  // namespace corvane::app
