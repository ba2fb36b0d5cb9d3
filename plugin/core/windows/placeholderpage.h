// Stands in for a programming page that this build does not carry yet: it says which page it
// stands for and moves no data.
#pragma once

#include <QString>

#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

class PlaceholderPage : public TfrmBasic {
    Q_OBJECT
public:
    PlaceholderPage(const PageArguments& arguments, const QString& title);

    void StoreToImage() override {}
    void LoadFromImage() override {}
    void PrepareLoad() override {}
};

// The title under which a page kind reports itself ("Zones" ...).
QString PageTitle(PageKind kind);

// A placeholder for every page kind.
PageConstructors PlaceholderPages();

}  // namespace corvane::plugin
