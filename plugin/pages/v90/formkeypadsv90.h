// The keypads page of the V90 plug-in, also the V40's: per keypad its options, partition, display
// start zone and zone input, and the lockout and sleep timers of all keypads. Two item trees, one
// on each per-keypad tab; each move of either stores the whole page and loads the new keypad.
// GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/kitpage.h"

namespace corvane::plugin::pages {

class TfrmKeypadsV90 : public KitPage {
    Q_OBJECT
public:
    explicit TfrmKeypadsV90(const PageArguments& arguments);

    std::vector<pagekit::SectionDecl> Sections() const override;
    std::set<pagekit::LocationUse> Locations() const override;

    // The keypad each tree's tab shows, -1 before the first.
    int32_t OptionsKeypad() const { return optionsShown_; }
    int32_t PropertiesKeypad() const { return propertiesShown_; }

protected:
    void Store() override;
    void Load() override;

private:
    template <typename T>
    T* Control(const char* name) const {
        return findChild<T*>(QLatin1String(name));
    }
    void BuildSteps();
    void FillZoneLists();
    void ConnectRules();
    void TreeMoved(QTreeWidget* tree, int32_t& shown, QTreeWidgetItem* current);
    void SetOptionsCaptions(int32_t keypad);
    void SetPropertiesCaption(int32_t keypad);
    // The zone-input list follows its box.
    void ZoneInputEnabling();
    void SecondsFloors();

    std::vector<pagekit::Step> optionSteps_;
    std::vector<pagekit::Step> propertySteps_;
    std::vector<pagekit::Step> timerSteps_;
    pagekit::HookTable hooks_;
    int32_t optionsShown_ = -1;
    int32_t propertiesShown_ = -1;

    QPointer<QTreeWidget> options_;
    QPointer<QTreeWidget> properties_;
    QPointer<QButtonGroup> partition_;
    QPointer<QCheckBox> zoneInputEnabled_;
    QPointer<QComboBox> zoneInput_;
};

PageConstructor KeypadsV90PageConstructor();

}  // namespace corvane::plugin::pages
