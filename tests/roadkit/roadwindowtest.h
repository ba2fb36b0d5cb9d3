// The road through the program's main window against the panel simulator, as every model's road
// test walks it: an account in the database or made in the wizard, opened through the model's
// real plug-in, connected over the model's link, pages shown and edited, saved, closed and
// reopened, sent, and the panel's image compared with what was received. What differs between
// the models is data: the account's record and the panel image's reading.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/app/simulatorwindowtest.h"

namespace corvane::app::testing {

// Location (or address) and the value the panel or the account holds there.
using RoadValues = std::map<int32_t, uint8_t>;

// The account a road test puts in the database before the window opens: a panel of the
// database's Panels table, its build, its codes and an image of `locations` rows whose Data is
// the SQL expression `data` of the address `a`.
struct RoadAccount {
    const char* panel;
    const char* firmware;
    int32_t locations;
    std::string data = "'0'";
    const char* code = "S3";
    const char* download = "1234";
    const char* installer = "5678";
    // Empty: the telephone number stays as the database left it.
    const char* telephone = "";
};

inline constexpr int64_t kRoadAccountSeq = 3;

// An account whose plug-in the test hosts itself (host_), the image blank: a V-series build of
// panel 1 of the database, with its codes.
struct HostedRoadAccount {
    const char* moduleTag = "V90280";
    const char* firmware = "2.80";
    int32_t imageLength = 0;
    const char* code = "S3";
    const char* name = "Sim";
    const char* download = "1234";
    const char* installer = "123456";
};

// Where `after` differs from `before`, over the shorter of the two.
RoadValues RoadImageChanges(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);

class RoadWindowTest : public SimulatorWindowTest {
protected:
    // Puts `account` in the database as account kRoadAccountSeq, then starts the main window set
    // to open it through the real plug-in. The simulator runs.
    void StartWindowWithAccount(const RoadAccount& account);
    // The window opens account `seq` through the real plug-in when asked to open one.
    void OpenThroughThePlugin(int64_t seq);
    // Puts `account` in the database as account kRoadAccountSeq, starts the main window, lends
    // it the plug-in hosted in host_ as the open account's and connects directly; the boxes shown
    // so far are cleared.
    void ConnectHostedAccount(const HostedRoadAccount& account);
    // The top-level window named `name` (one a plug-in opens on its own), or null.
    static QWidget* TopLevelWindow(const char* name);

    // The connection dialog's next answer: `link` on the simulator's device.
    void ExpectLink(const char* link);
    void OpenAccount();
    void Connect(const char* link);
    // Opens the account, its plug-in's main window `mainForm` shown (unless null), connects over
    // `link` and receives in full.
    void OpenConnectAndReceive(const char* mainForm, const char* link);
    // Disconnects, closes the account (the save question answered yes), its plug-in's main
    // window `mainForm` gone with it (unless null), and opens it again.
    void ReopenAfterClosing(const char* mainForm = nullptr);

    // A page is built when its button is first clicked, as a user opens it.
    void ShowPages(std::initializer_list<const char*> buttons);
    QWidget* ShowPage(const char* button, const std::string& page);
    template <typename T = QWidget>
    T* Control(const char* page, const char* name) const {
        QWidget* form = main_->findChild<QWidget*>(QString::fromLatin1(page));
        return form != nullptr ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    void Edit(const char* page, const char* name, const char* text);
    void Tick(const char* page, const char* name, bool ticked = true);

    // Every box shown so far fails the test; the list is cleared.
    void ExpectNoBoxes();
    // The Data the database holds for the road account at `address`.
    std::string StoredAt(int32_t address) const;
    // Saves, closes and reopens the account; its image then holds `kept`.
    void ExpectKeptAfterReopening(const RoadValues& kept);
};

}  // namespace corvane::app::testing
