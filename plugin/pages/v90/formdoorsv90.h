// The access-control doors page of the V90 plug-in (and of the V40): per door a name in the
// access-control block and a 12-byte record in the image (strike time, options, partition and
// the zone its input is linked to). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>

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
    std::set<pagekit::LocationUse> Locations() const override;

protected:
    void Store() override;
    void Load() override;

private:
    void BuildForm();
    int32_t Door() const { return ShownItem(); }
    void ShowZoneName();
    void CheckZonePartition(int32_t partition, int32_t zone);
    int32_t CheckedPartition() const;
    void SetPartition(int32_t partition);

    uint8_t* block_;
    int32_t doorCount_;

    QPointer<QTabWidget> tabs_;
    QPointer<QTreeWidget> doors_;
    QPointer<QLineEdit> name_;
    QPointer<QLineEdit> strike_;
    std::array<QPointer<QCheckBox>, 9> options_;
    std::array<QPointer<QRadioButton>, 8> partitions_;
    QPointer<QComboBox> zone_;
    QPointer<QLabel> warning_;
    QPointer<QLineEdit> zoneName_;
};

PageConstructor DoorsV90PageConstructor();
// The recipe a build's row names for this page.
const PageRecipe& DoorsV90Page();

}  // namespace corvane::plugin::pages
