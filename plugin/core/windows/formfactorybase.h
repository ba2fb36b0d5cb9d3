// What every form factory of the V family shares: the buffers handed over by the main window and
// the one page creation by kind (own copy of the format settings, the page constructor of the
// build's page set with the arguments its kind takes, a ListResetter over the page's item tree
// where the family watches one). What differs between the models is their shape and their cuts.
#pragma once

#include <QString>
#include <QWidget>

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

// How a V-family model's pages are made from the shared page set.
struct VFamilyShape {
    // The V90 outputs and users pages cut to the V40.
    bool v40 = false;
    // The users page edits the host's wireless-remote block.
    bool usersTakeRemoteBlock = true;
    // The access-control pages get the fixed block length rather than the host's.
    bool fixedAccessBlockLength = true;
    // The doors and access-cards pages keep a selection in their trees.
    bool watchAccessTrees = true;
};

class FormFactoryBase : public IFormFactory {
public:
    // `owner` is the plug-in main window, the owner of every page.
    FormFactoryBase(const FormFactoryContext& context, QWidget* owner, PageConstructors pages,
                    VFamilyShape shape);

    IBasicForm* CreatePage(PageKind kind) final;

    void SetImage(uint8_t* image, uint32_t length) override;
    void SetDorvoBlock(uint8_t* block, uint32_t length) override;
    void SetSkyra2Block(uint8_t* block, uint32_t length) override;

protected:
    // Cuts a page just made to the model; the page is never null.
    virtual void CutToModel(PageKind /*kind*/, TfrmBasic& /*page*/) {}

    const FormFactoryContext& Context() const { return context_; }
    QWidget* Owner() const { return owner_; }

private:
    // The owner, the buffers, the layout rows, a copy of the host's settings and what the kind
    // takes besides.
    PageArguments ArgumentsFor(PageKind kind) const;
    // The item tree a ListResetter keeps selected; empty for none.
    QString WatchedTree(PageKind kind) const;

    FormFactoryContext context_;
    QWidget* owner_;
    PageConstructors pages_;
    VFamilyShape shape_;
    uint8_t* image_ = nullptr;
    uint8_t* dorvoBlock_ = nullptr;
    uint32_t imageLength_ = 0;
    uint32_t dorvoLength_ = 0;
    uint8_t* skyra2Block_ = nullptr;
    uint32_t skyra2Length_ = 0;
};

}  // namespace corvane::plugin
