// The form factory of V40 panels: the V90 pages cut to the V40's 16 zones, fewer output modules
// and the outputs its firmware offers, and the V40 status window (owned by the main window).
#pragma once

#include "plugin/core/windows/v90formfactory.h"

namespace corvane::plugin {

class V40FormFactory : public V90FormFactory {
public:
    V40FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages);

    IPanelStatusWindow* CreatePanelStatus() override;

protected:
    void CutToModel(PageKind kind, TfrmBasic& page) override;

private:
    // The account's firmware version text; empty without an account.
    QString AccountFirmware() const;
};

}  // namespace corvane::plugin
