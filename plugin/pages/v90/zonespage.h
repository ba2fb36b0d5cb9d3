// The zones page design shared by the V90, V40 and V20 builds: one zone at a time (type,
// partitions, options, stay and buzz profiles, name, wireless device) and the zone timers. The
// recipe picks the form variant and the operations; the steps follow the panel's order of
// location access for store and for load. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTreeWidget>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/v90/zonesrecipe.h"

namespace corvane::plugin::pages {

class ZonesPage : public KitPage {
    Q_OBJECT
public:
    ZonesPage(const PageArguments& arguments, const ZonesRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    // The sections of every zones page; ZoneProperties and ZoneTimers are asked a second time.
    static std::vector<pagekit::SectionDecl> SectionsOf(const ZonesRecipe& recipe);

    const ZonesRecipe& Recipe() const { return recipe_; }

protected:
    void Store() override;
    void Load() override;

private:
    void BuildSteps();
    void ConnectRules();

    int32_t Zone() const { return ShownItem(); }
    void SetCaptions(int32_t zone);
    QString Word(const char* label, const char* fallback) const;

    // The serial-number rule of the V90 operations.
    void SerialRule();
    // Serial edit and signal labels follow the wireless box.
    void WirelessEnabling();
    void LoopResponseLabel();
    void SecondsFloors();

    // Store rules of the steps.
    void CheckSerial(pagekit::LocationBuffer& digits, const pagekit::StepContext& context);
    void WriteRecord(pagekit::LocationBuffer& bytes, const pagekit::StepContext& context);
    void ClearFlagsOfEmptyRecord(pagekit::LocationBuffer& bits,
                                 const pagekit::StepContext& context);
    void ClearSkyra2OfEmptyRecord(pagekit::LocationBuffer& bits,
                                  const pagekit::StepContext& context);
    // Load rules of the steps.
    void LoadSerial(pagekit::LocationBuffer& digits, const pagekit::StepContext& context);
    void LoadSignal(pagekit::LocationBuffer& bytes, const pagekit::StepContext& context);

    const ZonesRecipe& recipe_;
    bool v20Operations_;
    std::vector<pagekit::Step> storeSteps_;
    std::vector<pagekit::Step> loadSteps_;
    // Set by a store's serial check for the steps after it: the zone's record is written empty.
    bool emptyRecord_ = false;
    bool duplicate_ = false;
    // The shown zone's record was unprogrammed when loaded and the user has not edited it yet.
    bool keptRecord_ = false;

    QPointer<QTreeWidget> zones_;
    QPointer<QCheckBox> wireless_;
    QPointer<QCheckBox> skyra2_;
    QPointer<QCheckBox> led_;
    QPointer<QCheckBox> pulses_;
    QPointer<QLineEdit> serial_;
    QPointer<QLabel> signal_;
};

}  // namespace corvane::plugin::pages
