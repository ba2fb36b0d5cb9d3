// The access-control doors page of the V90 plug-in (and of the V40): per door a name in the
// access-control block and a 12-byte record in the image (strike time, options, partition and
// the zone its input is linked to). GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <vector>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/doorrecord.h"

namespace corvane::plugin::pages {

class TfrmDoorsV90 : public KitPage {
    Q_OBJECT
public:
    explicit TfrmDoorsV90(const PageArguments& arguments);

    std::vector<pagekit::SectionDecl> Sections() const override;
    static std::vector<pagekit::SectionDecl> SectionsOf();
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

protected:
    void Store() override;
    void Load() override;

private:
    void FinishForm();
    void FillZoneList();
    void BuildSteps();

    int32_t Door() const { return ShownItem(); }
    void ShowZoneName();
    void CheckZonePartition(int32_t partition, int32_t zone);

    // The steps' rules: the door's record, the picked zone's name, the partition's zones.
    void RecordRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ZoneNameRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void PartitionZonesRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void WriteFixedBytes(pagekit::LocationBuffer& record, int32_t door) const;
    void ShowZoneNameFrom(const pagekit::LocationBuffer& name, int32_t zone);
    void WarnZoneOutside(const pagekit::LocationBuffer& zones);

    uint8_t* block_;
    int32_t doorCount_;
    // One record step per door.
    std::vector<std::vector<pagekit::Step>> recordSteps_;
    pagekit::Step zoneNameStep_;
    pagekit::Step partitionZonesStep_;
    // The zone the partition check runs for.
    int32_t checkedZone_ = 0;
    // The partition and zone bytes of the record a load read.
    int32_t loadedPartition_ = 0;
    int32_t loadedZone_ = 0;

    QPointer<QTreeWidget> doors_;
    QPointer<QLineEdit> name_;
    QPointer<QLineEdit> strike_;
    QPointer<QButtonGroup> partitions_;
    QPointer<QComboBox> zone_;
    QPointer<QLabel> warning_;
    QPointer<QLineEdit> zoneName_;
};

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& DoorsV90Page = PageRecipeOf<TfrmDoorsV90>;

}  // namespace corvane::plugin::pages
