// The base of every programming page: the operations through which the plug-in's main window and
// core reach a page, and the rule that keeps an edit when the user moves to another item of the
// page's item tree. Pages are owned through their Qt parent; nothing here frees them. GUI thread
// only.
#pragma once

#include <QObject>
#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "common/core/formatsettings.h"

namespace corvane::plugin {

class IBasicForm {
public:
    // Places the page on `parent` (the main window's page area), which then owns it.
    virtual void SetParent(QWidget* parent) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool GetEnabled() const = 0;
    virtual bool GetEnabledSecond() const = 0;
    virtual bool GetEnabledThird() const = 0;
    // The object of that name inside the page, or null.
    virtual QObject* FindComponent(const QString& name) const = 0;
    virtual QWidget* GetForm() = 0;
    // Copies the page's controls into the panel image.
    virtual void StoreToImage() = 0;
    // Fills the page's controls from the panel image.
    virtual void LoadFromImage() = 0;
    // Runs right before each LoadFromImage that the main window asks for.
    virtual void PrepareLoad() = 0;

protected:
    ~IBasicForm() = default;
};

class TfrmBasic : public QWidget, public IBasicForm {
    Q_OBJECT
public:
    // `settings` is copied: later changes of the host's settings do not reach the page.
    TfrmBasic(QWidget* owner, const common::FormatSettings& settings);

    void SetParent(QWidget* parent) override;
    bool IsVisible() const override;
    void Show() override;
    void Hide() override;
    bool GetEnabled() const override;
    bool GetEnabledSecond() const override;
    bool GetEnabledThird() const override;
    QObject* FindComponent(const QString& name) const override;
    QWidget* GetForm() override;

    const common::FormatSettings& Settings() const { return settings_; }

    // The page's show handler: called each time the page is shown. Replacing it returns nothing;
    // read the old one first to chain it.
    using ShowHandler = std::function<void()>;
    const ShowHandler& OnShow() const { return onShow_; }
    void SetOnShow(ShowHandler handler) { onShow_ = std::move(handler); }

    // Ties the page's item tree to its data: when another item becomes current (by the user or by
    // code), the page first stores the item it shows (StoreToImage, with ShownItem() still naming
    // it), then records the new item as shown and loads it (LoadFromImage). Qt reports the change
    // only after it happened, so the page keeps the index it shows itself.
    void BindItemTree(QTreeWidget* tree);
    // The index, counted over the whole tree in pre-order, of the item whose values the controls
    // hold; -1 before the first.
    int ShownItem() const { return shownItem_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ItemChanged(QTreeWidget* tree, QTreeWidgetItem* current);

    common::FormatSettings settings_;
    ShowHandler onShow_;
    int shownItem_ = -1;
};

}  // namespace corvane::plugin
