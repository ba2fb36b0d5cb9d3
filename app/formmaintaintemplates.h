// The list of stored templates: the users' own (and, while ticked, the system templates), with
// Edit (description and comment) and Remove for the users' own. Both need the template key.
#pragma once

#include <sqlite3.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "database/permissions.h"
#include "database/templatehandler.h"

namespace corvane::app {

inline constexpr char kRemoveTemplateQuestion[] = "Do you want to delete this template?";

struct TemplateWindowHooks {
    // Whether the logged-in user holds a permission key (or it could not be read for a lock).
    std::function<database::PermissionAnswer(const char* key)> permission;
    std::function<void(const QString& line)> audit;
};

class TfrmMaintainTemplates : public QDialog {
    Q_OBJECT
public:
    // `editOwner` owns the edit dialog.
    TfrmMaintainTemplates(sqlite3* connection, TemplateWindowHooks hooks, QWidget* owner,
                          QWidget* editOwner);

    QTreeWidget* lvwTemplates() const { return lvwTemplates_; }
    QCheckBox* chkSystemTemplates() const { return chkSystemTemplates_; }
    QPushButton* btnMaintainTemplatesEdit() const { return btnEdit_; }
    QPushButton* btnMaintainTemplatesRemove() const { return btnRemove_; }
    const std::vector<Template>& Templates() const { return templates_.Records; }

    void LoadTemplateList();
    void ActionList1Update();
    void EditActionExecute();
    void RemoveActionExecute();

private:
    bool Allowed();
    // The template of the selected row; null when none is selected.
    const Template* Selected() const;

    sqlite3* connection_;
    TemplateWindowHooks hooks_;
    QWidget* editOwner_;
    database::CTemplateHandler templates_;
    QTreeWidget* lvwTemplates_;
    QCheckBox* chkSystemTemplates_;
    QPushButton* btnEdit_;
    QPushButton* btnRemove_;
};

}  // namespace corvane::app
