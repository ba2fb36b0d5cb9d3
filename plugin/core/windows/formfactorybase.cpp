/*
 * Builds V-family pages: CreatePage collects the arguments a kind takes, passes them with the page
 * constructors to BuildFromPageSet, attaches a ListResetter to the tree that kind watches and
 * leaves the last word to the model's CutToModel. The Set methods only store raw pointers and
 * lengths, which are read when a page is made; set them before CreatePage, since a later call
 * changes nothing in arguments already handed out.
 */
#include "plugin/core/windows/formfactorybase.h"

#include <QTreeWidget>

#include "plugin/core/windows/listresetter.h"

namespace corvane::plugin {

namespace {

// Ties a page kind to the object name of its item tree; accessControl marks the rows that count
// only while the shape's watchAccessTrees is on.
struct VFamilyWatchedTree {
    PageKind kind;
    const char* tree;
    bool accessControl;
};

constexpr VFamilyWatchedTree kVFamilyWatchedTrees[] = {
    {PageKind::Outputs, "lstOutputProperties", false},
    {PageKind::Zones, "lstZones", false},
    {PageKind::Keypads, "lstKeypadOptions", false},
    {PageKind::Users, "lstUserCodes", false},
    {PageKind::ReportCodes, "lstReportCodeZones", false},
    {PageKind::Partitions, "lstPartitionOptions", false},
    {PageKind::Doors, "lstDoorOptions", true},
    {PageKind::AccessCards, "lstDoorCards", true},
};

}  // namespace

FormFactoryBase::FormFactoryBase(const FormFactoryContext& context, QWidget* owner,
                                 PageConstructors pages, VFamilyShape shape)
    : context_(context), owner_(owner), pages_(std::move(pages)), shape_(shape) {}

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

PageArguments FormFactoryBase::ArgumentsFor(PageKind kind) const {
    PageArguments arguments;
    arguments.owner = owner_;
    arguments.image = image_;
    arguments.imageLength = imageLength_;
    arguments.rows = context_.rows;
    // With no host settings the arguments keep their default ones.
    if (context_.settings != nullptr) {
        arguments.settings = *context_.settings;
    }
    // Both access-control pages use this length; with fixedAccessBlockLength the constant is
    // passed whatever length SetDorvoBlock received.
    const uint32_t accessLength = shape_.fixedAccessBlockLength ? kDorvoBlockLength : dorvoLength_;
    switch (kind) {
        case PageKind::Outputs:
            arguments.v40 = shape_.v40;
            break;
        case PageKind::Users:
            arguments.accountHandler = context_.accountHandler;
            arguments.account = context_.account;
            arguments.v40 = shape_.v40;
            if (shape_.usersTakeRemoteBlock) {
                arguments.hostSkyra2Block = context_.hostSkyra2Block;
            }
            break;
        case PageKind::Doors:
            arguments.dorvoBlock = dorvoBlock_;
            arguments.dorvoLength = accessLength;
            arguments.doorCount = kDoorCount;
            break;
        case PageKind::AccessCards:
            arguments.dorvoBlock = dorvoBlock_;
            arguments.dorvoLength = accessLength;
            arguments.accessLevelHandler = context_.accessLevelHandler;
            arguments.cardHandler = context_.cardHandler;
            arguments.account = context_.account;
            break;
        default:
            break;
    }
    return arguments;
}

QString FormFactoryBase::WatchedTree(PageKind kind) const {
    for (const VFamilyWatchedTree& watched : kVFamilyWatchedTrees) {
        // With watchAccessTrees off, Doors falls through to the empty name below, while Zones is
        // found under every shape.
        if (watched.kind == kind && (!watched.accessControl || shape_.watchAccessTrees)) {
            return QLatin1String(watched.tree);
        }
    }
    return QString();
}

IBasicForm* FormFactoryBase::CreatePage(PageKind kind) {
    TfrmBasic* page = BuildFromPageSet(pages_, kind, ArgumentsFor(kind));
    if (page == nullptr) {
        return nullptr;
    }
    const QString watchedTree = WatchedTree(kind);
    // A page of this build without the tree (a stand-in page) has nothing to keep selected.
    if (!watchedTree.isEmpty()) {
        if (auto* tree = qobject_cast<QTreeWidget*>(page->FindComponent(watchedTree))) {
            new ListResetter(page, tree);
        }
    }
    // Runs after the null check, so an override can take a reference, and after the resetter is
    // attached, so the cuts act on the complete page.
    CutToModel(kind, *page);
    return page;
}

}  // namespace corvane::plugin
