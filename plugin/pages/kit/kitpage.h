// The base of the programming pages built on the kit: the page's own data handler over the
// host's layout rows, its location access with the result sink, and store and load that never
// let an exception out (the main window calls every page in a row). Nothing is stored before the
// first load: until then the controls show the form's design values, not the panel's. From the
// first load on, every store writes what the page's steps say. GUI thread only.
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/forms/controllookup.h"
#include "plugin/core/pagekit/directaddressstore.h"
#include "plugin/core/pagekit/locationaccess.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/pagekit/steps.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/steptable.h"

namespace corvane::plugin::pages {

// The plug-in's sink: the warning boxes of CheckLocationResult, and a refused layout row shown
// the same way.
class WarningBoxSink : public pagekit::ILocationResultSink {
public:
    void Result(int32_t location, int32_t result) override;
    void Refused(int32_t location, const std::string& text) override;
};

class KitPage : public TfrmBasic, private pagekit::ILocationResultSink {
    Q_OBJECT
public:
    explicit KitPage(const PageArguments& arguments);
    // A page of a model that addresses its image directly, in the model's digit form.
    KitPage(const PageArguments& arguments, pagekit::DigitForm form);

    void StoreToImage() final;
    void LoadFromImage() final;
    void PrepareLoad() override {}

    // Whether a load has completed since the page was made.
    bool Loaded() const { return loaded_; }

    // Replaces the warning boxes (tests record the results); null puts the boxes back. Not owned.
    void SetResultSink(pagekit::ILocationResultSink* sink);

    // The page's control of kind T named `name`; null when the form has none (FindControl).
    template <typename T>
    T* Control(const char* name) const {
        return forms::FindControl<T>(this, name);
    }
    template <typename T>
    T* Control(const QString& name) const {
        return forms::FindControl<T>(this, name);
    }

    // A binding of the page's own kind `row.own` for a row of its step table; a page with none
    // throws.
    virtual std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row);

    // The partial-transfer sections the page carries.
    virtual std::vector<pagekit::SectionDecl> Sections() const = 0;
    // The locations the page uses, with their views and sizes: by default those of every step
    // list the page resolved with ResolveTable or named to UseLocations, store and load alike.
    virtual std::set<pagekit::LocationUse> Locations() const;

protected:
    virtual void Store() = 0;
    virtual void Load() = 0;

    // The steps of a table, its controls found once on this page's built form; a control the
    // form lacks and no variant removed throws UnknownControlError.
    std::vector<pagekit::Step> Resolve(std::span<const StepDecl> rows) {
        return ResolveSteps(this, rows);
    }
    pagekit::Step Resolve(const StepDecl& row) { return ResolveStep(this, row); }
    // The store and load orders of the page's table for the page's operation bit; their
    // locations for items 0 .. items - 1 are the page's.
    StepLists ResolveTable(std::span<const StepDecl> rows, uint32_t operation = 0,
                           int32_t items = 1);
    // The same for items that are those `tree` holds when the locations are asked (a form
    // factory may cut the tree after the page is made).
    StepLists ResolveTable(std::span<const StepDecl> rows, uint32_t operation,
                           const QTreeWidget* tree);
    // Adds the locations of steps the page made otherwise, for items 0 .. items - 1.
    void UseLocations(const std::vector<pagekit::Step>& steps, int32_t items);
    void UseLocations(const StepLists& lists, int32_t items);
    // The same for the listed items, for a page whose items are picked out of a run.
    void UseLocations(const StepLists& lists, std::span<const int32_t> items);

    pagekit::ILocationStore& Access() { return *store_; }
    pagekit::ILocationResultSink& Sink() { return *sink_; }

private:
    // Forwards every result to the sink the page holds now.
    void Result(int32_t location, int32_t result) override;
    void Refused(int32_t location, const std::string& text) override;

    uint8_t* image_;
    CEepromDataHandler handler_;
    WarningBoxSink boxes_;
    pagekit::ILocationResultSink* sink_;
    pagekit::LocationAccess access_;
    std::unique_ptr<pagekit::DirectAddressStore> direct_;
    pagekit::ILocationStore* store_;
    std::set<pagekit::LocationUse> locations_;
    // Steps whose items are a tree's, counted when asked.
    struct TreeSteps {
        std::vector<pagekit::Step> steps;
        QPointer<const QTreeWidget> tree;
    };
    std::vector<TreeSteps> treeSteps_;
    bool loaded_ = false;
};

}  // namespace corvane::plugin::pages
