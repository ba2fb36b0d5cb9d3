// What the main window lends the command families that run on it: the owner of their dialogs,
// the database session, the user's rights, the busy state, the audit trail and the message box.
// The window implements it; a family reaches the window through nothing else.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/clientsession.h"
#include "app/environment.h"

namespace corvane::app {

// The rights the commands ask for.
inline constexpr char kDatabasePermission[] = "IE_DATABASE";
inline constexpr char kOpenClientsPermission[] = "O_CLIENTS";
inline constexpr char kEditClientsPermission[] = "AM_CLIENTS";
inline constexpr char kUsersPermission[] = "AMD_USERS";
inline constexpr char kUserGroupsPermission[] = "AMD_PERMGROUPS";
inline constexpr char kConnectPermission[] = "CONNECT_PANEL";
inline constexpr char kReceivePermission[] = "DL_CONFIG_PANEL";
inline constexpr char kSendPermission[] = "UL_CONFIG_PANEL";
inline constexpr char kSetTimePermission[] = "SETTIME_PANEL";
inline constexpr char kFirmwarePermission[] = "FIRMWARE_PANEL";
inline constexpr char kEditPanelPermission[] = "EDIT_PANEL";

class ICommandWindow {
public:
    // The parent of the family's dialogs and the context of its queued calls.
    virtual QWidget* DialogOwner() = 0;
    // Null while no database is open.
    virtual ClientSession* Session() = 0;
    virtual const AppEnvironment& Environment() const = 0;
    virtual bool HasPermission(const char* key) = 0;
    // Shows "Access denied." when the user lacks the key.
    virtual bool CheckPermission(const char* key) = 0;
    virtual void RunWhileBusy(bool showHourglass, const std::function<void()>& work) = 0;
    virtual void LogAction(int32_t type, const QString& text) = 0;
    virtual void PrintListView(const QString& title, const QString& subTitle,
                               QTreeWidget& list) = 0;
    virtual int32_t Show(const QString& text, const QString& caption, uint32_t flags) = 0;
    // The commands follow the window's state.
    virtual void UpdateActions() = 0;

protected:
    ~ICommandWindow() = default;
};

// Runs `handler`; an exception that passes out of it is shown as the application shows errors.
void RunGuarded(const std::function<void()>& handler);

}  // namespace corvane::app
