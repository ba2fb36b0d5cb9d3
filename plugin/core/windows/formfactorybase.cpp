#include "plugin/core/windows/formfactorybase.h"

#include <QTreeWidget>

#include "plugin/core/windows/listresetter.h"

namespace corvane::plugin {

FormFactoryBase::FormFactoryBase(const FormFactoryContext& context, QWidget* owner,
                                 PageConstructors pages)
    : context_(context), owner_(owner), pages_(std::move(pages)) {}

void FormFactoryBase::SetImage(uint8_t* image, uint32_t length) {
    image_ = image;
    imageLength_ = length;
}

void FormFactoryBase::SetDorvoBlock(uint8_t* block, uint32_t length) {
    dorvoBlock_ = block;
    dorvoLength_ = length;
}

void FormFactoryBase::SetSkyra2Block(uint8_t* block, uint32_t length) {
    skyra2Block_ = block;
    skyra2Length_ = length;
}

PageArguments FormFactoryBase::ImageArguments() const {
    PageArguments arguments;
    arguments.owner = owner_;
    arguments.image = image_;
    arguments.imageLength = imageLength_;
    arguments.rows = context_.rows;
    if (context_.settings != nullptr) {
        arguments.settings = *context_.settings;
    }
    return arguments;
}

TfrmBasic* FormFactoryBase::Build(PageKind kind, const PageArguments& arguments,
                                  const QString& watchedTree) {
    const auto found = pages_.find(kind);
    if (found == pages_.end() || !found->second) {
        return nullptr;
    }
    TfrmBasic* page = found->second(arguments);
    if (page == nullptr || watchedTree.isEmpty()) {
        return page;
    }
    // A page of this build without the tree (a stand-in page) has nothing to keep selected.
    if (auto* tree = qobject_cast<QTreeWidget*>(page->FindComponent(watchedTree))) {
        new ListResetter(page, tree);
    }
    return page;
}

}  // namespace corvane::plugin
