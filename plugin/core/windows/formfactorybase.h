// What every form factory of the V family shares: the buffers handed over by the main window and
// the common steps of a page creation (own copy of the format settings, the page constructor of
// the build's page set, a ListResetter over the page's item tree where one is named).
#pragma once

#include <QString>
#include <QWidget>

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

class FormFactoryBase : public IFormFactory {
public:
    // `owner` is the plug-in main window, the owner of every page.
    FormFactoryBase(const FormFactoryContext& context, QWidget* owner, PageConstructors pages);

    void SetImage(uint8_t* image, uint32_t length) override;
    void SetDorvoBlock(uint8_t* block, uint32_t length) override;
    void SetSkyra2Block(uint8_t* block, uint32_t length) override;

protected:
    // The owner, the image and its length, the layout rows and a copy of the host's settings.
    PageArguments ImageArguments() const;
    // Builds the page of that kind from the build's page set (null when the set has none) and,
    // when `watchedTree` names a tree of the page, attaches a ListResetter over it.
    TfrmBasic* Build(PageKind kind, const PageArguments& arguments, const QString& watchedTree);

    const FormFactoryContext& Context() const { return context_; }
    QWidget* Owner() const { return owner_; }
    uint8_t* DorvoBlock() const { return dorvoBlock_; }
    uint32_t DorvoLength() const { return dorvoLength_; }

private:
    FormFactoryContext context_;
    QWidget* owner_;
    PageConstructors pages_;
    uint8_t* image_ = nullptr;
    uint8_t* dorvoBlock_ = nullptr;
    uint32_t imageLength_ = 0;
    uint32_t dorvoLength_ = 0;
    uint8_t* skyra2Block_ = nullptr;
    uint32_t skyra2Length_ = 0;
};

}  // namespace corvane::plugin
