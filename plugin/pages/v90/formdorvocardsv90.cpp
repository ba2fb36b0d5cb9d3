/*
 * Edits access cards and access levels one at a time. A card lives in the block as a number, door
 * mask, user code and name; a level is a named door mask in Levels(), and a card's level is looked
 * up again by its mask. Tab and selection changes run one cycle: store what shownTab_, shownCard_
 * and shownLevel_ name, move those indices, then load. The indices must still name the old item
 * during the store, or its edits would land on the new one. Tree rows and radio ids are positions
 * in Levels(), so RefreshLevelList has to follow a change to the levels or their names.
 */
#include "plugin/pages/v90/formdorvocardsv90.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "database/dorvolevelhandler.h"
#include "database/qfieldtext.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/cardsform.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kCodeLengthLocation = 23;

// The legend's icons: one colour per state of a card.
QIcon CardIcon(int32_t index) {
    // The clamp below holds an index outside 0 to 4 to the nearest end, so 7 takes the last
    // colour.
    static const QColor colours[5] = {Qt::lightGray, QColor(230, 160, 40), Qt::gray,
                                      QColor(40, 150, 60), QColor(40, 90, 200)};
    QPixmap pixmap(12, 12);
    pixmap.fill(colours[std::clamp(index, 0, 4)]);
    return QIcon(pixmap);
}

// Leading spaces stay, and text of spaces alone becomes empty. The isEmpty test comes first
// because back() needs a character.
QString TrimmedRight(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

}  // namespace

// The order matters. The controls must exist before levels are added, because RefreshLevelList
// fills them, and the code length is read before it limits the entry box. Wire follows the tab
// change, so that starts no store or load. The first card is selected last, with signals
// connected: its store finds shownCard_ at -1 and does nothing, then card 0 is loaded.
TfrmDorvoCardsV90::TfrmDorvoCardsV90(const PageArguments& arguments)
    : KitPage(arguments),
      block_(arguments.dorvoBlock),
      levelHandler_(arguments.accessLevelHandler),
      accountSeq_(arguments.account != nullptr ? arguments.account->Seq : 0) {
    setObjectName(QStringLiteral("frmDorvoCardsV90"));
    BuildForm();
    CreateDefaultLevels();
    tabs_->setCurrentIndex(CardsTab);
    namePanel_->hide();
    tagId_->clear();
    if (arguments.image != nullptr) {
        ReadCodeLength();
    }
    userCode_->setMaxLength(codeLength_);
    RefreshLevelList();
    UpdateAllCardNodes();
    Wire();
    cards_->setCurrentItem(cards_->topLevelItem(0));
}

void TfrmDorvoCardsV90::ReadCodeLength() {
    // The code-length read reports nothing: a missing row leaves 6-digit codes and shows no box.
    pagekit::SilentResultSink silent;
    // The sink is a local object, so it must be taken out again before this method returns, or the
    // page would keep a dangling pointer.
    SetResultSink(&silent);
    static const StepDecl kCodeLength[] = {{.scope = pagekit::Scope::Page,
                                            .location = {kCodeLengthLocation},
                                            .view = pagekit::View::Bytes,
                                            .mode = pagekit::Mode::ReadOnly,
                                            .needBytes = 1,
                                            .bufferSize = 3,
                                            .order = kLoadOnly,
                                            .rule = Rule(&TfrmDorvoCardsV90::CodeLengthRule)}};
    pagekit::LoadSteps(ResolveStepTable(this, kCodeLength).load, Access(), -1);
    SetResultSink(nullptr);
}

// A first byte of 4 gives four-digit user codes; other values, such as 0 or 8, give six. There is
// no size test, which relies on the step's needBytes of 1.
void TfrmDorvoCardsV90::CodeLengthRule(pagekit::LocationBuffer& buffer,
                                       const pagekit::StepContext&) {
    codeLength_ = buffer.bytes[0] == 4 ? 4 : 6;
}

// The controls are looked up once by name and then mostly used without null tests, so the form
// description has to hold these names with these types.
void TfrmDorvoCardsV90::BuildForm() {
    pages::BuildForm(this, DorvoCardsControls());
    AddAccessExtras(this, DorvoCardsExtras());
    layout()->setContentsMargins(0, 0, 0, 0);

    tabs_ = Control<QTabWidget>("pageDoors");
    cards_ = Control<QTreeWidget>("lstDoorCards");
    cardHeading_ = Control<QWidget>("pnlCardPropertiesMain");
    cardOptions_ = Control<QGroupBox>("grpCardOptions");
    tagId_ = Control<QLineEdit>("txtTagID");
    cardName_ = Control<QLineEdit>("txtCardName");
    userCode_ = Control<QLineEdit>("TxtUserCode");
    validDoors_ = Control<QListWidget>("lstValidDoors");
    levelRadioGroup_ = Control<QGroupBox>("GroupBox2");
    levelRadios_ = Control<QWidget>("RbnGAccessLvls");
    levelRadioColumn_ = qobject_cast<QVBoxLayout*>(levelRadios_->layout());
    levelButtons_ = levelRadios_->findChild<QButtonGroup*>();
    levels_ = Control<QTreeWidget>("lstAccessLevels");
    namePanel_ = Control<QGroupBox>("grpAddLevel");
    newLevel_ = Control<QLineEdit>("txtNewLevel");
    doorGroup_ = Control<QGroupBox>("GrpSelectDoors");
    accessDoors_ = Control<QListWidget>("ChkAccessDoors");
    removeLevel_ = Control<QPushButton>("BtnRemoveItem");
    renameLevel_ = Control<QPushButton>("sBitBtn1");

    for (int32_t c = 0; c < cards_->topLevelItemCount(); ++c) {
        cards_->topLevelItem(c)->setIcon(0, CardIcon(0));
        cards_->topLevelItem(c)->setData(0, Qt::UserRole, 0);
    }
    cards_->setMaximumWidth(200);
    levels_->setMaximumWidth(220);
    for (const CardLegendIcon& legend : CardLegendIcons()) {
        Control<QLabel>(legend.label)->setPixmap(CardIcon(legend.icon).pixmap(12, 12));
    }
    if (auto* legendGrid = qobject_cast<QGridLayout*>(Control<QWidget>("GroupBox1")->layout())) {
        legendGrid->setColumnStretch(1, 1);
    }
    Control<QCheckBox>("chkUpdateDorvoLevelOptionsTab")->hide();
    SetBoxStretch(Control<QWidget>("colCardProperties"), 1);
    SetBoxStretch(Control<QWidget>("rowCardGroups"), 1);
    SetBoxStretch(cardOptions_, 1);
    SetBoxStretch(levelRadioGroup_, 1);
    SetBoxStretch(Control<QWidget>("colLevelProperties"), 1);
    SetBoxStretch(doorGroup_, 1);
    SetBoxStretch(namePanel_, 1);  // takes the door group's place while it is open
    SetBoxStretch(newLevel_, 1);

    auto* previous = Control<QPushButton>("btnKeypadPropertiesPrevious");
    auto* next = Control<QPushButton>("btnKeypadPropertiesNext");
    connect(previous, &QPushButton::clicked, this, [this] { SelectPreviousItem(cards_); });
    connect(next, &QPushButton::clicked, this, [this] { SelectNextItem(cards_); });
    connect(Control<QPushButton>("sBitBtn2"), &QPushButton::clicked, this,
            [this] { SelectPreviousItem(levels_); });
    connect(Control<QPushButton>("btnLevelPropertiesPrevious"), &QPushButton::clicked, this,
            [this] {
                // Next with nothing selected stays put: only a selected level has a next one.
                if (levels_->currentItem() != nullptr) {
                    SelectNextItem(levels_);
                }
            });
    connect(Control<QPushButton>("sBitBtn4"), &QPushButton::clicked, this,
            [this] { OpenNamePanel(false); });
    connect(renameLevel_, &QPushButton::clicked, this, [this] { OpenNamePanel(true); });
    connect(removeLevel_, &QPushButton::clicked, this, [this] { RemoveLevel(); });
    connect(Control<QPushButton>("btnAction"), &QPushButton::clicked, this,
            [this] { CreateOrRename(); });
    connect(Control<QPushButton>("BtnCancelAdd"), &QPushButton::clicked, this,
            [this] { CloseNamePanel(); });
}

void TfrmDorvoCardsV90::Wire() {
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        StoreToImage();  // the tab being left
        shownTab_ = tab;
        if (tab == CardsTab && cards_->currentItem() == nullptr) {
            cards_->setCurrentItem(cards_->topLevelItem(0));
        }
        LoadFromImage();
    });
    const auto selectionChange = [this](QTreeWidget* tree, QTreeWidgetItem* current) {
        StoreToImage();  // the item being left
        if (shownTab_ == CardsTab && shownCard_ >= 0) {
            UpdateCardNode(shownCard_);
        }
        const int32_t index = current != nullptr ? tree->indexOfTopLevelItem(current) : -1;
        if (tree == cards_) {
            shownCard_ = index;
            cardOptions_->setTitle(QStringLiteral("Card %1 Options").arg(index + 1));
            if (current != nullptr) {
                SetCaption(cardHeading_, QStringLiteral("Card Properties - ") + current->text(0));
            }
        } else {
            shownLevel_ = index;
        }
        LoadFromImage();
        DoorListEnabling();
        ActionEnabling();
    };
    connect(
        cards_, &QTreeWidget::currentItemChanged, this,
        [this, selectionChange](QTreeWidgetItem* current) { selectionChange(cards_, current); });
    connect(
        levels_, &QTreeWidget::currentItemChanged, this,
        [this, selectionChange](QTreeWidgetItem* current) { selectionChange(levels_, current); });
    connect(tagId_, &QLineEdit::textChanged, this, [this] { CardFieldEnabling(); });
    // idClicked fires for user clicks and not for setChecked, so LoadCard calls ShowValidDoors
    // itself. Radio id 0 is "None" and becomes level -1, which leaves the door list empty.
    connect(levelButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { ShowValidDoors(id - 1); });
}

// The rest of the page need not know whether a handler exists. This is the live vector, so an
// insert or erase can invalidate references to its elements.
std::vector<DorvoLevel>& TfrmDorvoCardsV90::Levels() {
    return levelHandler_ != nullptr ? levelHandler_->Records : ownLevels_;
}

void TfrmDorvoCardsV90::PrepareLoad() {
    CreateDefaultLevels();
}

// A rebuild drops the level selection, so it happens only when AddDefaultLevels returns a count
// above zero. Without a block there are no cards to take levels from.
void TfrmDorvoCardsV90::CreateDefaultLevels() {
    if (block_ != nullptr && cards::AddDefaultLevels(block_, Levels(), accountSeq_) > 0) {
        RefreshLevelList();
    }
}

// Rebuilds the level tree and the card radios together, so that row i and radio id i + 1 mean the
// same level: the third level is row 2 and radio 3. Afterwards no row is current and no radio is
// checked until a selection or LoadCard sets them.
void TfrmDorvoCardsV90::RefreshLevelList() {
    // buttons() returns a copy of the list, so removing buttons inside the loop does not disturb
    // it.
    for (QAbstractButton* button : levelButtons_->buttons()) {
        levelButtons_->removeButton(button);
        delete button;
    }
    // With signals blocked, clearing the tree cannot run the selection handler, which would store
    // door ticks through an outdated index. For the same reason shownLevel_ is reset by hand.
    const QSignalBlocker blocker(levels_);
    levels_->clear();
    shownLevel_ = -1;
    const auto addRadio = [this](const QString& text, int id) {
        auto* radio = new QRadioButton(text, levelRadios_);
        levelButtons_->addButton(radio, id);
        levelRadioColumn_->addWidget(radio);
    };
    addRadio(QStringLiteral("None"), 0);
    const std::vector<DorvoLevel>& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const QString name = database::FieldQString(levels[i].Name);
        levels_->addTopLevelItem(new QTreeWidgetItem({name}));
        addRadio(name, int(i) + 1);
    }
    ActionEnabling();
}

// A card's index in the block is also its row in the tree, so the tree must hold a row for each
// card. The icon is set even when the name is empty and the text stays as it is.
void TfrmDorvoCardsV90::UpdateCardNode(int32_t card) {
    if (block_ == nullptr) {
        return;
    }
    QTreeWidgetItem* node = cards_->topLevelItem(card);
    const int32_t icon = cards::CardIcon(block_, card, Levels());
    node->setIcon(0, CardIcon(icon));
    node->setData(0, Qt::UserRole, icon);
    const QString name = TrimmedRight(cards::ReadCard(block_, card, codeLength_).name);
    if (!name.isEmpty()) {
        node->setText(0, name);
    }
}

void TfrmDorvoCardsV90::UpdateAllCardNodes() {
    for (int32_t c = 0; c < cards::kCardCount; ++c) {
        UpdateCardNode(c);
    }
}

// An index outside Levels(), such as the -1 of "None", just empties the list. Bit 0 stands for
// door 1 and the loop runs down from 8, so a mask of 5 lists "Door 3" and then "Door 1".
void TfrmDorvoCardsV90::ShowValidDoors(int32_t level) {
    validDoors_->clear();
    const std::vector<DorvoLevel>& levels = Levels();
    if (level < 0 || level >= int32_t(levels.size())) {
        return;
    }
    const uint8_t doors = cards::LevelDoors(levels[size_t(level)]);
    for (int door = 8; door >= 1; --door) {
        if (doors & (1u << (door - 1))) {
            validDoors_->addItem(QStringLiteral("Door %1").arg(door));
        }
    }
}

// StoreCard clears a card whose number box is empty, whatever the other fields hold, so they stay
// disabled until a number is typed.
void TfrmDorvoCardsV90::CardFieldEnabling() {
    const bool hasNumber = !tagId_->text().trimmed().isEmpty();
    cardName_->setEnabled(hasNumber);
    userCode_->setEnabled(hasNumber);
    levelRadioGroup_->setEnabled(hasNumber);
}

// Has to be called directly after a list rebuild, since the selection handler does not run while
// the tree's signals are blocked.
void TfrmDorvoCardsV90::DoorListEnabling() {
    accessDoors_->setEnabled(levels_->topLevelItemCount() > 0 && levels_->currentItem() != nullptr);
}

void TfrmDorvoCardsV90::ActionEnabling() {
    removeLevel_->setEnabled(levels_->topLevelItemCount() > 0 && levels_->currentItem() != nullptr);
}

int32_t TfrmDorvoCardsV90::SelectedLevel() const {
    return levels_->currentItem() != nullptr ? levels_->indexOfTopLevelItem(levels_->currentItem())
                                             : -1;
}

std::vector<pagekit::SectionDecl> TfrmDorvoCardsV90::Sections() const {
    return SectionsOf();
}

std::vector<pagekit::SectionDecl> TfrmDorvoCardsV90::SectionsOf() {
    return {{"DorvoCardsOptions", "tabCardProp", {}},
            {"DorvoLevelOptions", "tabDoorAccessLvl", {}}};
}

std::set<pagekit::LocationUse> TfrmDorvoCardsV90::Locations() const {
    return {};
}

// Writes the shown tab alone; the other was stored when it was left. An index of -1 means nothing
// is selected, so the controls belong to no item.
void TfrmDorvoCardsV90::Store() {
    if (shownTab_ == CardsTab && shownCard_ >= 0) {
        StoreCard(shownCard_);
    } else if (shownTab_ == LevelsTab && shownLevel_ >= 0) {
        StoreLevel(shownLevel_);
    }
}

// CardFieldEnabling is called directly because setText with unchanged text emits no textChanged,
// so the connected handler may not run during a load.
void TfrmDorvoCardsV90::Load() {
    if (shownTab_ == CardsTab) {
        if (shownCard_ >= 0) {
            LoadCard(shownCard_);
        }
        UpdateAllCardNodes();
        CardFieldEnabling();
    } else if (shownLevel_ >= 0) {
        LoadLevel(shownLevel_);
    }
}

// An empty number box clears the card. A number that does not parse throws before WriteCard is
// reached, so this method leaves the card's content in the block unchanged.
void TfrmDorvoCardsV90::StoreCard(int32_t card) {
    if (block_ == nullptr) {
        return;
    }
    if (tagId_->text().isEmpty()) {
        cards::ClearCard(block_, card);
        return;
    }
    cards::Card fields;
    if (!cards::ParseCardNumber(tagId_->text(), fields.number)) {
        throw std::runtime_error("'" + tagId_->text().toStdString() +
                                 "' is not a card number of 0 to 4294967295");
    }
    // checkedId() is -1 with no radio checked and 0 for "None"; both leave fields.doors at its
    // initial value. Id 2 copies the mask of levels[1]: the card keeps the doors, not a link to
    // the level.
    const int choice = levelButtons_->checkedId();
    const std::vector<DorvoLevel>& levels = Levels();
    if (choice > 0 && choice <= int(levels.size())) {
        fields.doors = cards::LevelDoors(levels[size_t(choice - 1)]);
    }
    fields.userCode = userCode_->text();
    fields.name = cardName_->text();
    cards::WriteCard(block_, card, fields);
}

// The index of the level with the card's door mask plus 1 is the radio id, so level 0 checks radio
// 1. A card without a number shows empty fields and "None".
void TfrmDorvoCardsV90::LoadCard(int32_t card) {
    if (block_ == nullptr) {
        return;
    }
    const cards::Card fields = cards::ReadCard(block_, card, codeLength_);
    int choice = 0;
    if (fields.numberSet) {
        tagId_->setText(QString::number(fields.number));
        choice = 1 + cards::FindLevel(Levels(), fields.doors);
        userCode_->setText(fields.userCode);
        cardName_->setText(fields.name);
    } else {
        tagId_->clear();
        userCode_->clear();
        cardName_->clear();
    }
    if (QAbstractButton* radio = levelButtons_->button(choice)) {
        radio->setChecked(true);
    }
    ShowValidDoors(choice - 1);
}

// The caller must pass an index of 0 or more, as only the upper end is tested. The door list must
// hold eight rows, row d giving bit d: ticks on doors 1 and 3 make 1 | 4 = 5.
void TfrmDorvoCardsV90::StoreLevel(int32_t index) {
    std::vector<DorvoLevel>& levels = Levels();
    if (index >= int32_t(levels.size())) {
        return;
    }
    DorvoLevel& level = levels[size_t(index)];
    level.AccountsSeq = accountSeq_;
    uint8_t doors = 0;
    for (int d = 0; d < 8; ++d) {
        if (accessDoors_->item(d)->checkState() == Qt::Checked) {
            doors |= uint8_t(1u << d);
        }
    }
    cards::SetLevelDoors(level, doors);
    // A level whose Seq is -1 has no database key, so its change stays in memory. Update is given
    // a copy, not a reference into the vector.
    if (levelHandler_ != nullptr && level.Seq != -1) {
        levelHandler_->Update(DorvoLevel(level));
    }
}

// Needs the same index and eight rows as StoreLevel. Each row is set either way, so no tick of the
// level shown before remains.
void TfrmDorvoCardsV90::LoadLevel(int32_t index) {
    const std::vector<DorvoLevel>& levels = Levels();
    if (index >= int32_t(levels.size())) {
        return;
    }
    const uint8_t doors = cards::LevelDoors(levels[size_t(index)]);
    for (int d = 0; d < 8; ++d) {
        accessDoors_->item(d)->setCheckState(doors & (1u << d) ? Qt::Checked : Qt::Unchecked);
    }
}

// renaming_ later tells CreateOrRename which of its two jobs the shared action button means.
void TfrmDorvoCardsV90::OpenNamePanel(bool rename) {
    renaming_ = rename;
    namePanel_->setTitle(rename ? QStringLiteral("New Level Name")
                                : QStringLiteral("Add a New Level"));
    doorGroup_->hide();
    namePanel_->show();
    newLevel_->setFocus();
}

// Runs after a cancel, a success and a failure alike, so the door group returns and no typed name
// is left over.
void TfrmDorvoCardsV90::CloseNamePanel() {
    newLevel_->clear();
    doorGroup_->show();
    namePanel_->hide();
    DoorListEnabling();
}

// Text of spaces alone is refused with a message, while " Hall " passes with its spaces, since the
// trimming serves the test alone.
bool TfrmDorvoCardsV90::NameAccepted(const QString& name) {
    if (!name.trimmed().isEmpty() && !QString(name).remove(QLatin1Char(' ')).isEmpty()) {
        return true;
    }
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("Invalid empty access level name"),
        QStringLiteral("The access level name cannot be empty, or just spaces"), MB_OK);
    return false;
}

void TfrmDorvoCardsV90::CreateOrRename() {
    const QString name = newLevel_->text();
    if (!NameAccepted(name)) {
        return;
    }
    try {
        if (!renaming_) {
            const DorvoLevel level = cards::MakeLevel(accountSeq_, name, QString(), 0);
            if (levelHandler_ != nullptr) {
                levelHandler_->Insert(level);  // appends the stored level with its key
            } else {
                ownLevels_.push_back(level);
            }
        } else {
            const int32_t index = SelectedLevel();
            std::vector<DorvoLevel>& levels = Levels();
            if (index >= 0 && index < int32_t(levels.size())) {
                DorvoLevel& level = levels[size_t(index)];
                database::SetFieldQString(level.Name, std::size(level.Name), name);
                // Written at once, as Create is: a rename must not wait for a later store.
                if (levelHandler_ != nullptr && level.Seq != -1) {
                    levelHandler_->Update(DorvoLevel(level));
                }
            }
        }
        // A rename needs this too, as the name shows in the tree and on a radio button. The
        // selection is lost here, so CloseNamePanel updates the door list afterwards.
        RefreshLevelList();
    } catch (...) {
        CloseNamePanel();
        throw;
    }
    CloseNamePanel();
}

// The database row goes first. If that fails, the handler's LastError is shown and the level stays
// in the vector and the list. Without a handler, or with a Seq of -1, the level is just erased
// from the vector.
void TfrmDorvoCardsV90::RemoveLevel() {
    const int32_t index = SelectedLevel();
    std::vector<DorvoLevel>& levels = Levels();
    if (index < 0 || index >= int32_t(levels.size())) {
        return;
    }
    const DorvoLevel level = levels[size_t(index)];
    if (levelHandler_ != nullptr && level.Seq != -1 && !levelHandler_->Delete(level)) {
        gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(levelHandler_->LastError),
                                                  QStringLiteral("Delete Failed"), MB_ICONERROR);
        return;
    }
    levels.erase(levels.begin() + index);
    RefreshLevelList();
    DoorListEnabling();
}

}  // namespace corvane::plugin::pages
