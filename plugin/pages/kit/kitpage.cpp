/*
 * Connects a page's store and load to its image and reports results and failures to a sink. Access
 * goes through store_, which points either to the layout-based access_ or to direct_. Both report
 * to the page, which forwards to the current sink. Resolving a step table also records the
 * locations it uses, so Locations can answer later without running a step.
 */
#include "plugin/pages/kit/kitpage.h"

#include "common/gui/messageboxsingleton.h"
#include "plugin/core/locationresult.h"

namespace corvane::plugin::pages {

void WarningBoxSink::Result(int32_t, int32_t result) {
    CheckLocationResult(result);
}

void WarningBoxSink::Refused(int32_t, const std::string& text) {
    gui::MessageBoxSingleton::Instance().Show(QString::fromStdString(text), QStringLiteral("Error"),
                                              MB_ICONWARNING);
}

// Members are built in the order the header declares them: access_ takes handler_ and image_, so
// it must stay declared after them.
KitPage::KitPage(const PageArguments& arguments)
    : TfrmBasic(arguments.owner, arguments.settings),
      image_(arguments.image),
      handler_(arguments.rows, int32_t(arguments.imageLength)),
      sink_(&boxes_),
      access_(handler_, image_, *this),
      store_(&access_) {}

KitPage::KitPage(const PageArguments& arguments, pagekit::DigitForm form) : KitPage(arguments) {
    // The sink base is private, so the conversion has to be done here; make_unique could not
    // convert the page itself.
    pagekit::ILocationResultSink& forward = *this;
    direct_ = std::make_unique<pagekit::DirectAddressStore>(image_, int32_t(arguments.imageLength),
                                                            form, forward);
    store_ = direct_.get();
}

void KitPage::Result(int32_t location, int32_t result) {
    // Looks up sink_ at each call, so SetResultSink takes effect although the stores were given
    // the page at construction.
    sink_->Result(location, result);
}

void KitPage::Refused(int32_t location, const std::string& text) {
    sink_->Refused(location, text);
}

std::shared_ptr<const pagekit::IBinding> KitPage::OwnBinding(const BindingDecl& row) {
    throw UnknownControlError(objectName().toStdString() +
                              ": a step row names a binding of the page's own, and it has none: " +
                              std::to_string(row.own));
}

StepLists KitPage::ResolveTable(std::span<const StepDecl> rows, uint32_t operation, int32_t items) {
    StepLists lists = ResolveStepTable(this, rows, operation, items);
    UseLocations(lists, items);
    return lists;
}

StepLists KitPage::ResolveTable(std::span<const StepDecl> rows, uint32_t operation,
                                const QTreeWidget* tree) {
    StepLists lists =
        ResolveStepTable(this, rows, operation, tree != nullptr ? tree->topLevelItemCount() : 0);
    for (const std::vector<pagekit::Step>* steps : {&lists.store, &lists.load}) {
        // Keeps a copy of the steps with the tree instead of a location set, since the item count
        // may still change before Locations is called.
        treeSteps_.push_back({*steps, tree});
    }
    return lists;
}

std::set<pagekit::LocationUse> KitPage::Locations() const {
    // Works on a copy, so locations counted for a tree's present items do not pile up in the
    // member when the tree later shrinks.
    std::set<pagekit::LocationUse> uses = locations_;
    for (const TreeSteps& one : treeSteps_) {
        uses.merge(pagekit::UsedLocations(one.steps,
                                          one.tree != nullptr ? one.tree->topLevelItemCount() : 0));
    }
    return uses;
}

void KitPage::UseLocations(const std::vector<pagekit::Step>& steps, int32_t items) {
    locations_.merge(pagekit::UsedLocations(steps, items));
}

void KitPage::UseLocations(const StepLists& lists, int32_t items) {
    UseLocations(lists.store, items);
    UseLocations(lists.load, items);
}

void KitPage::UseLocations(const StepLists& lists, std::span<const int32_t> items) {
    locations_.merge(pagekit::UsedLocations(lists.store, items));
    locations_.merge(pagekit::UsedLocations(lists.load, items));
}

void KitPage::SetResultSink(pagekit::ILocationResultSink* sink) {
    sink_ = sink != nullptr ? sink : &boxes_;
}

void KitPage::StoreToImage() {
    if (image_ == nullptr || !loaded_) {
        return;
    }
    try {
        Store();
    } catch (const std::exception& error) {
        // Location -1 marks a failure of the whole store rather than of one location.
        sink_->Refused(-1, error.what());
    }
}

void KitPage::LoadFromImage() {
    if (image_ == nullptr) {
        return;
    }
    try {
        Load();
        // Set after Load returns, so a first load that throws leaves storing blocked. A later
        // failed load does not clear it.
        loaded_ = true;
    } catch (const std::exception& error) {
        sink_->Refused(-1, error.what());
    }
}

}  // namespace corvane::plugin::pages
