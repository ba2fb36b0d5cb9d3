/*
 * Checks what a form factory does between a panel name and finished pages: which names yield a
 * factory, which arguments reach the page constructors, and what is changed in a page's trees and
 * output lists. The constructors from ShapedPages build recording pages and enter them in the
 * fixture's map, where the tests find them after CreatePage. Image and Dorvo block are handed over
 * before pages are made, because the page arguments carry them. For the V40, the account's
 * firmware must also be set by then, since it decides which list items stay.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/outputlistgate.h"
#include "plugin/core/windows/placeholderpage.h"
#include "tests/pluginwindows/recordingpage.h"

using namespace corvane::plugin;

namespace {

// The 58 items of an output-choice list: the number in the text is the index.
QStringList OutputItems() {
    QStringList items;
    for (int i = 0; i < 58; ++i) {
        QString text;
        if (i == 0) {
            text = "None";
        } else if (i <= 5) {
            text = QString("Onboard Output %1").arg(i);
        } else if (i <= 17) {
            // Within a block the quotient gives the unit and the remainder its output, both
            // counted from 1. Index 7 gives (7 - 6) / 2 = 0 and 1 % 2 = 1, so Zone Expander 1,
            // Output 2. The later blocks do the same with 8 outputs from index 18 and 4 from index
            // 42.
            text = QString("Zone Expander %1, Output %2").arg((i - 6) / 2 + 1).arg((i - 6) % 2 + 1);
        } else if (i <= 33) {
            text = QString("Output Expander %1, Output %2")
                       .arg((i - 18) / 8 + 1)
                       .arg((i - 18) % 8 + 1);
        } else if (i <= 41) {
            text = QString("Keypad %1").arg(i - 33);
        } else {
            text = QString("Skyra 2 Hub %1, I/O Module Output %2")
                       .arg((i - 42) / 4 + 1)
                       .arg((i - 42) % 4 + 1);
        }
        // The index is zero-padded to two digits, as in "07 - Zone Expander 1, Output 2". The V40
        // tests look items up by this whole string, so a change of padding or separator breaks
        // them.
        items.append(QString("%1 - %2").arg(i, 2, 10, QChar('0')).arg(text));
    }
    return items;
}

// Of these 14 nodes the V40 is expected to drop the six Zone Expander ones and keep the other
// eight in this order. The expected list in the V40 test has to follow a change made here.
const QStringList kModuleNodes = {"Keypad Outputs",    "Onboard Outputs", "Zone Expander 1",
                                  "Zone Expander 2",   "Zone Expander 3", "Zone Expander 4",
                                  "Zone Expander 5",   "Zone Expander 6", "Output Expander 1",
                                  "Output Expander 2", "Skyra 2 Hub 1",   "Skyra 2 Hub 2",
                                  "Skyra 2 Hub 3",     "Skyra 2 Hub 4"};

QComboBox* AddOutputList(QWidget* page, const QString& name) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    list->addItems(OutputItems());
    return list;
}

// Asks AddTree for zero rows and then adds the given nodes itself, so the tree holds exactly these
// texts in the order given.
QTreeWidget* AddNamedTree(RecordingPage* page, const QString& name, const QStringList& nodes) {
    QTreeWidget* tree = page->AddTree(name, 0);
    for (const QString& node : nodes) {
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{node}));
    }
    return tree;
}

QStringList TreeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts.append(tree->topLevelItem(i)->text(0));
    }
    return texts;
}

QStringList ListTexts(QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->itemText(i));
    }
    return texts;
}

// Pages shaped like the V90 pages where the factories touch them.
PageConstructors ShapedPages(std::map<PageKind, RecordingPage*>& built,
                             std::shared_ptr<QStringList> log) {
    PageConstructors pages;
    auto add = [&](PageKind kind, const char* name, std::function<void(RecordingPage*)> shape) {
        // This lambda outlives ShapedPages, so it copies the log pointer, the name and the shape.
        // The map is held by reference and has to outlive the factory; a second page of the same
        // kind replaces the first one's entry.
        pages[kind] = [&built, log, kind, name, shape](const PageArguments& a) -> TfrmBasic* {
            auto* page = new RecordingPage(a, name, log);
            // The controls have to exist before the page is returned, because the factory makes
            // its changes to trees and lists during CreatePage.
            shape(page);
            built[kind] = page;
            return page;
        };
    };
    add(PageKind::Zones, "zones", [](RecordingPage* p) { p->AddTree("lstZones", 64, "Zone"); });
    add(PageKind::ReportCodes, "reportcodes",
        [](RecordingPage* p) { p->AddTree("lstReportCodeZones", 64, "Zone"); });
    add(PageKind::Outputs, "outputs", [](RecordingPage* p) {
        AddNamedTree(p, "lstOutputProperties", kModuleNodes);
        AddNamedTree(p, "lstOutputScheduling", kModuleNodes);
        p->AddTree("lstZoneOutputs", 64, "Zone");
        // With the two lists below this makes ten output lists on the page. The V40 firmware test
        // builds the same ten names, so both places change together.
        for (int n = 1; n <= 8; ++n) {
            AddOutputList(p, QString("cbxPart%1Output").arg(n));
        }
        AddOutputList(p, "cbxGlobalOutputEvent");
        AddOutputList(p, "cbxZoneOutput");
    });
    add(PageKind::Users, "users", [](RecordingPage* p) {
        p->AddTree("lstUserCodes", 4);
        AddOutputList(p, "cbxUserOutput");
    });
    add(PageKind::Keypads, "keypads", [](RecordingPage* p) { p->AddTree("lstKeypadOptions", 8); });
    add(PageKind::Partitions, "partitions",
        [](RecordingPage* p) { p->AddTree("lstPartitionOptions", 8); });
    add(PageKind::Doors, "doors", [](RecordingPage* p) { p->AddTree("lstDoorOptions", 8); });
    add(PageKind::AccessCards, "cards", [](RecordingPage* p) { p->AddTree("lstDoorCards", 8); });
    add(PageKind::SystemConfiguration, "system", [](RecordingPage*) {});
    add(PageKind::Communications, "comms", [](RecordingPage*) {});
    return pages;
}

void SetFirmware(Account& account, const QString& firmware) {
    // Clearing the whole array first ends a shorter text properly: "270" written over "1.08" would
    // otherwise read "2708". The text must fit the array, as the loop is bounded by the text's
    // length alone.
    std::fill(std::begin(account.Firmware), std::end(account.Firmware), u'\0');
    for (qsizetype i = 0; i < firmware.size(); ++i) {
        account.Firmware[i] = firmware.at(i).unicode();
    }
}

// Owns what the factory context points to: the two parent widgets, the account, the settings and
// the raw blocks. A test's factory is a local, so it is gone before these members are destroyed.
class FormFactoryTest : public ::testing::Test {
protected:
    FormFactoryTest() : log(std::make_shared<QStringList>()), account(new Account{}) {
        context.application = &application;
        context.account = account.get();
        context.hostSkyra2Block = hostSkyra2;
        context.settings = &settings;
        // The context holds the address of the settings, so a separator set after that assignment
        // still reaches the factory.
        settings.DateSeparator = '/';
    }

    // Gives null for a name without a factory, which is why the two setters are guarded. The block
    // has 101 bytes but is announced as 100, so a page that reports 100 got the length handed
    // over.
    std::unique_ptr<IFormFactory> Make(const QString& panelName) {
        auto factory = CreateFormFactory(panelName, context, &mainWindow, ShapedPages(built, log));
        if (factory != nullptr) {
            factory->SetImage(image, sizeof(image));
            factory->SetDorvoBlock(dorvo, 100);
        }
        return factory;
    }

    void CreateAll(IFormFactory& factory) {
        for (PageKind kind :
             {PageKind::Outputs, PageKind::Zones, PageKind::Keypads, PageKind::Users,
              PageKind::ReportCodes, PageKind::SystemConfiguration, PageKind::Communications,
              PageKind::Doors, PageKind::AccessCards, PageKind::Partitions}) {
            factory.CreatePage(kind);
        }
    }

    // The lookup throws if no page of this kind was created since the map was last cleared. A page
    // without a control of that name gives null instead.
    QTreeWidget* Tree(PageKind kind, const char* name) {
        return built.at(kind)->findChild<QTreeWidget*>(name);
    }
    QComboBox* List(PageKind kind, const QString& name) {
        return built.at(kind)->findChild<QComboBox*>(name);
    }

    QWidget application;
    QWidget mainWindow;
    uint8_t image[64] = {};
    uint8_t dorvo[101] = {};
    uint8_t hostSkyra2[8] = {};
    corvane::common::FormatSettings settings;
    FormFactoryContext context;
    std::shared_ptr<QStringList> log;
    std::unique_ptr<Account> account;
    std::map<PageKind, RecordingPage*> built;
};

// The match is exact: lower case, a trailing space and the bare "V20" all yield no factory, while
// "V20s" does. The V90 status window is parented to the application widget, the other two to the
// main window.
TEST_F(FormFactoryTest, ChosenByTheExactPanelName) {
    const struct {
        const char* name;
        const char* statusCaption;  // null: no factory
        bool ownedByApplication;
    } cases[] = {
        {"V90", "V90 Panel Status", true},
        {"V40", "V40 Panel Status", false},
        {"V20s", "V20 Panel Status", false},
        {"v90", nullptr, false},
        {"V90 ", nullptr, false},
        {"V20", nullptr, false},
        {"M360", nullptr, false},
    };
    for (const auto& c : cases) {
        auto factory = Make(c.name);
        if (c.statusCaption == nullptr) {
            EXPECT_EQ(factory, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(factory, nullptr) << c.name;
        // Deleting the status window here also takes it off its parent's child list, so the parent
        // does not delete it a second time.
        std::unique_ptr<IPanelStatusWindow> made(factory->CreatePanelStatus());
        auto* status = dynamic_cast<TfrmPanelStatus*>(made.get());
        ASSERT_NE(status, nullptr) << c.name;
        EXPECT_EQ(status->windowTitle(), c.statusCaption);
        EXPECT_EQ(status->parentWidget(), c.ownedByApplication ? &application : &mainWindow)
            << c.name;
        // A widget with a parent is a window of its own only if it has a window flag, so this
        // tells a separate window from one embedded in its parent. It must also come back unshown.
        EXPECT_TRUE(status->isWindow());
        EXPECT_TRUE(status->isHidden());
    }
}

TEST_F(FormFactoryTest, PagesGetTheirArgumentsAndACopyOfTheSettings) {
    for (const char* name : {"V90", "V40", "V20s"}) {
        // Drops the previous model's pages, so a kind that the next factory fails to create makes
        // the lookup throw instead of finding an old page.
        built.clear();
        auto factory = Make(name);
        CreateAll(*factory);
        const bool v20 = QString(name) == "V20s";
        const bool v40 = QString(name) == "V40";
        const PageArguments& users = built.at(PageKind::Users)->arguments;
        EXPECT_EQ(users.owner, &mainWindow);
        EXPECT_EQ(users.image, image);
        EXPECT_EQ(users.imageLength, sizeof(image));
        EXPECT_EQ(users.account, account.get());
        EXPECT_EQ(users.v40, v40) << name;
        // The V20 pages get no Skyra 2 block although the context supplies one; V90 and V40 pages
        // get the host's own pointer.
        EXPECT_EQ(users.hostSkyra2Block, v20 ? nullptr : hostSkyra2) << name;
        EXPECT_EQ(built.at(PageKind::Outputs)->arguments.v40, v40) << name;
        const PageArguments& doors = built.at(PageKind::Doors)->arguments;
        EXPECT_EQ(doors.dorvoBlock, dorvo);
        // V90 and V40 pages work on the fixed block; the V20 pages on the length handed over.
        EXPECT_EQ(doors.dorvoLength, v20 ? 100u : kDorvoBlockLength) << name;
        EXPECT_EQ(doors.doorCount, 8);
        EXPECT_EQ(built.at(PageKind::AccessCards)->arguments.account, account.get());
        EXPECT_EQ(built.at(PageKind::Zones)->Settings().DateSeparator, QChar('/'));
    }
}

TEST_F(FormFactoryTest, ListResettersGoWhereTheModelNamesThem) {
    const struct {
        const char* name;
        bool doorsWatched;
    } cases[] = {{"V90", true}, {"V40", false}, {"V20s", false}};
    for (const auto& c : cases) {
        built.clear();
        auto factory = Make(c.name);
        CreateAll(*factory);
        QWidget area;
        area.show();
        // Showing the page is what sets off a list resetter. A watched tree then has a current
        // item, and an unwatched one has none, which is what the checks below tell apart.
        for (const auto& [kind, page] : built) {
            page->SetParent(&area);
            page->Show();
        }
        const struct {
            PageKind kind;
            const char* tree;
            // The access-control trees are the only ones that differ by model: they are watched on
            // the V90 and left alone on the V40 and V20s.
            bool watched;
        } pages[] = {{PageKind::Zones, "lstZones", true},
                     {PageKind::Keypads, "lstKeypadOptions", true},
                     {PageKind::Users, "lstUserCodes", true},
                     {PageKind::ReportCodes, "lstReportCodeZones", true},
                     {PageKind::Outputs, "lstOutputProperties", true},
                     {PageKind::Partitions, "lstPartitionOptions", true},
                     {PageKind::Doors, "lstDoorOptions", c.doorsWatched},
                     {PageKind::AccessCards, "lstDoorCards", c.doorsWatched}};
        for (const auto& p : pages) {
            EXPECT_EQ(Tree(p.kind, p.tree)->currentItem() != nullptr, p.watched)
                << c.name << " " << p.tree;
        }
    }
}

TEST_F(FormFactoryTest, V40CutsTheZoneTreesToSixteen) {
    SetFirmware(*account, "2.70");
    auto factory = Make("V40");
    CreateAll(*factory);
    for (auto [kind, name] : {std::pair{PageKind::Zones, "lstZones"},
                              std::pair{PageKind::ReportCodes, "lstReportCodeZones"},
                              std::pair{PageKind::Outputs, "lstZoneOutputs"}}) {
        QTreeWidget* tree = Tree(kind, name);
        EXPECT_EQ(tree->topLevelItemCount(), 16) << name;
        // The trees start with 64 rows, numbered from 1. Finding "Zone 16" at index 15 shows that
        // the cut took rows from the end and left the first sixteen.
        EXPECT_EQ(tree->topLevelItem(15)->text(0), "Zone 16") << name;
    }
    const QStringList modules = {"Keypad Outputs",    "Onboard Outputs", "Output Expander 1",
                                 "Output Expander 2", "Skyra 2 Hub 1",   "Skyra 2 Hub 2",
                                 "Skyra 2 Hub 3",     "Skyra 2 Hub 4"};
    EXPECT_EQ(TreeTexts(Tree(PageKind::Outputs, "lstOutputProperties")), modules);
    EXPECT_EQ(TreeTexts(Tree(PageKind::Outputs, "lstOutputScheduling")), modules);

    // The V90 factory cuts nothing.
    built.clear();
    auto v90 = Make("V90");
    CreateAll(*v90);
    EXPECT_EQ(Tree(PageKind::Zones, "lstZones")->topLevelItemCount(), 64);
    EXPECT_EQ(List(PageKind::Users, "cbxUserOutput")->count(), 58);
}

// From firmware 2.70 the items 0 to 7 and 18 to 45 stay, 8 + 28 = 36. The older branch keeps 0 to
// 5 and 18 to 57, 6 + 40 = 46. Version 2.00 still takes the older branch, so the major number
// alone does not decide.
TEST_F(FormFactoryTest, V40OutputListsFollowTheAccountFirmware) {
    const struct {
        const char* firmware;
        int count;
        const char* lastBeforeOutputExpanders;
    } cases[] = {
        {"2.70", 36, "07 - Zone Expander 1, Output 2"},
        {"2.80", 36, "07 - Zone Expander 1, Output 2"},
        {"2.00", 46, "05 - Onboard Output 5"},
        {"1.08", 46, "05 - Onboard Output 5"},
        {"270", 46, "05 - Onboard Output 5"},  // no "." takes the older branch
        {"", 46, "05 - Onboard Output 5"},
    };
    for (const auto& c : cases) {
        built.clear();
        SetFirmware(*account, c.firmware);
        auto factory = Make("V40");
        factory->CreatePage(PageKind::Outputs);
        factory->CreatePage(PageKind::Users);
        QStringList lists;
        for (int n = 1; n <= 8; ++n) {
            lists.append(QString("cbxPart%1Output").arg(n));
        }
        lists << "cbxGlobalOutputEvent"
              << "cbxZoneOutput";
        for (const QString& name : lists) {
            QStringList texts = ListTexts(List(PageKind::Outputs, name));
            EXPECT_EQ(texts.size(), c.count) << c.firmware << " " << name.toStdString();
        }
        const QStringList users = ListTexts(List(PageKind::Users, "cbxUserOutput"));
        ASSERT_EQ(users.size(), c.count) << c.firmware;
        const qsizetype expander = users.indexOf("18 - Output Expander 1, Output 1");
        // An index above 0 also guarantees that there is an item before the expander for the next
        // check to read.
        ASSERT_GT(expander, 0) << c.firmware;
        EXPECT_EQ(users.at(expander - 1), c.lastBeforeOutputExpanders) << c.firmware;
        EXPECT_EQ(users.last(), c.count == 36 ? "45 - Skyra 2 Hub 1, I/O Module Output 4"
                                              : "57 - Skyra 2 Hub 4, I/O Module Output 4");
    }
}

// Letters in either part and a leading space are conversion errors, unlike "270" and the empty
// text, which take the older branch without one. The error comes out of CreatePage, not out of the
// making of the factory.
TEST_F(FormFactoryTest, FirmwareThatIsNotANumberFailsTheOutputsPage) {
    for (const char* firmware : {"x.70", "2.7a", " 2.70"}) {
        EXPECT_THROW(OutputGateDeletions(firmware), ConversionError) << firmware;
    }
    SetFirmware(*account, "2.x");
    auto factory = Make("V40");
    EXPECT_THROW(factory->CreatePage(PageKind::Outputs), ConversionError);
}

TEST(PlaceholderPagesTest, EveryKindReportsItself) {
    QWidget owner;
    FormFactoryContext context;
    // No image, block or account is set here, so the placeholder pages must be creatable from a
    // context of defaults, and storing one has to cope with that too.
    auto factory = CreateFormFactory("V90", context, &owner, PlaceholderPages());
    IBasicForm* zones = factory->CreatePage(PageKind::Zones);
    ASSERT_NE(zones, nullptr);
    auto* label = zones->GetForm()->findChild<QLabel*>("lblPlaceholder");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith("Zones"));
    EXPECT_NE(factory->CreatePage(PageKind::Doors), nullptr);
    zones->StoreToImage();  // moves nothing
}

}  // namespace
