// The programmable outputs page of every V-family build, over the build's design: per output
// group the clear-on-disarm flags and pulse times, the outputs that follow the global, partition
// and zone events, the output schedules and, where the design has it, the switch mapping. Each of
// the five trees shows one item at a time: the page stores the item being left before the
// selection moves and loads the new one after. An output or action list that shows no item (the
// stored byte names nothing it offers) stores the byte it loaded. GUI thread only.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QTreeWidget>
#include <array>

#include "plugin/pages/kit/formonoffdays.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/outputs/outputsdesign.h"
#include "plugin/pages/outputs/outputsteps.h"

namespace corvane::plugin::pages {

class ProgrammableOutputsPage : public KitPage {
    Q_OBJECT
public:
    ProgrammableOutputsPage(const PageArguments& arguments, const outputs::OutputsDesign& design);

    std::vector<pagekit::SectionDecl> Sections() const override;
    static std::vector<pagekit::SectionDecl> SectionsOf(const outputs::OutputsDesign& design);
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // The day editor's choice; DialogDayChooser unless a test answers it.
    void SetDayChooser(DayChooser chooser) { chooseDays_ = std::move(chooser); }
    // Made by the V40 factory. Store and load need no test of it: every output list item carries
    // its output number, whichever items the V40 cut left.
    bool ForV40() const { return forV40_; }

protected:
    void Store() override;
    void Load() override;

private:
    // The five trees, in the order the page stores and loads them.
    enum Tree { Properties, Global, Partition, Zone, Schedule, TreeCount };

    QGroupBox* Group(const char* name) const { return Control<QGroupBox>(QLatin1String(name)); }
    QString Word(const char* label) const;

    // The steps of the design's groups and events; their locations are the page's.
    void ResolveSteps();
    void BindTrees();
    void BindEditors();
    // The selection rhythm: store what the tree showed, then show and load the new item. An item
    // of the group trees stands for its group number, of the other trees for its position.
    void TreeChanged(Tree tree, QTreeWidgetItem* current);
    void ShowItem(Tree tree);

    // Stores or loads the shown item of every tree through its steps, then the switch area.
    void RunSections(bool store);
    void Run(const StepLists& lists, int32_t item, bool store);
    const outputs::OutputEventEntry& Event(int32_t event) const;

    void EditDays(QWidget* edit);

    const outputs::OutputsDesign& design_;
    // The switch area lies at fixed addresses of the image, past the located rows; nobody is told
    // of a switch the image does not reach.
    pagekit::SilentResultSink switchSink_;
    pagekit::DirectAddressStore switchArea_;
    bool forV40_;
    outputs::OutputSteps steps_;
    std::array<QPointer<QTreeWidget>, TreeCount> trees_;
    // What each tree shows: a group number or a position; -1 for nothing.
    std::array<int32_t, TreeCount> shown_{-1, -1, -1, -1, -1};
    DayChooser chooseDays_;
};

}  // namespace corvane::plugin::pages
