// The access-control cards and levels page of the V90 plug-in (and of the V40). The "Cards" tab
// moves the selected card between the access-control block and its controls; the "Access
// Levels" tab moves the selected level between the account's levels (and the database, through
// the host's level handler) and the door ticks. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/accesscards.h"

namespace corvane::database {
class CDorvoLevelHandler;
}

namespace corvane::plugin::pages {

class TfrmDorvoCardsV90 : public KitPage {
    Q_OBJECT
public:
    explicit TfrmDorvoCardsV90(const PageArguments& arguments);

    // Adds the default levels of the cards in the block.
    void PrepareLoad() override;

    std::vector<pagekit::SectionDecl> Sections() const override;
    // Boxes only: the cards move with the access-control block, not by location.
    static std::vector<pagekit::SectionDecl> SectionsOf();
    std::set<pagekit::LocationUse> Locations() const override;

    int32_t CodeLength() const { return codeLength_; }

protected:
    void Store() override;
    void Load() override;

private:
    enum Tab { CardsTab = 0, LevelsTab = 1 };

    void BuildForm();
    // The user-code length at location 23, read once.
    void ReadCodeLength();
    void CodeLengthRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void Wire();

    std::vector<DorvoLevel>& Levels();
    void CreateDefaultLevels();
    void RefreshLevelList();
    void UpdateCardNode(int32_t card);
    void UpdateAllCardNodes();
    void ShowValidDoors(int32_t level);
    void CardFieldEnabling();
    void DoorListEnabling();
    void ActionEnabling();
    int32_t SelectedLevel() const;

    void StoreCard(int32_t card);
    void LoadCard(int32_t card);
    void StoreLevel(int32_t level);
    void LoadLevel(int32_t level);

    void OpenNamePanel(bool rename);
    void CloseNamePanel();
    void CreateOrRename();
    bool NameAccepted(const QString& name);
    void RemoveLevel();

    uint8_t* block_;
    database::CDorvoLevelHandler* levelHandler_;
    std::vector<DorvoLevel> ownLevels_;  // when the host handed no handler
    int64_t accountSeq_;
    int32_t codeLength_ = 6;
    bool renaming_ = false;

    // What the controls show: Qt reports tab and selection changes after they happened.
    int shownTab_ = CardsTab;
    int32_t shownCard_ = -1;
    int32_t shownLevel_ = -1;

    QPointer<QTabWidget> tabs_;
    QPointer<QTreeWidget> cards_;
    QPointer<QLineEdit> tagId_;
    QPointer<QLineEdit> cardName_;
    QPointer<QLineEdit> userCode_;
    QPointer<QListWidget> validDoors_;
    QPointer<QGroupBox> cardOptions_;
    QPointer<QWidget> cardHeading_;
    QPointer<QGroupBox> levelRadioGroup_;
    QPointer<QWidget> levelRadios_;
    QPointer<QVBoxLayout> levelRadioColumn_;
    QPointer<QButtonGroup> levelButtons_;
    QPointer<QTreeWidget> levels_;
    QPointer<QGroupBox> namePanel_;
    QPointer<QLineEdit> newLevel_;
    QPointer<QGroupBox> doorGroup_;
    QPointer<QListWidget> accessDoors_;
    QPointer<QPushButton> removeLevel_;
    QPointer<QPushButton> renameLevel_;
};

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& DorvoCardsV90Page = PageRecipeOf<TfrmDorvoCardsV90>;

}  // namespace corvane::plugin::pages
