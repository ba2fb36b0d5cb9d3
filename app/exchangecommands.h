// The client exchange commands: Export Clients and Import Clients. Both copy through handlers of
// their own, so the open account and the handlers its plug-in holds are never touched; the open
// account itself cannot be overwritten.
#pragma once

#include "app/commandwindow.h"
#include "app/openaccountstate.h"

namespace corvane::app {

class ExchangeCommands {
public:
    ExchangeCommands(ICommandWindow& window, const OpenAccountState& account)
        : window_(window), account_(account) {}

    void Export();
    void Import();

private:
    ICommandWindow& window_;
    const OpenAccountState& account_;
};

}  // namespace corvane::app
