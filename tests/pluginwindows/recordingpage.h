// A programming page for the tests: it logs its data operations as "<name>.<operation>" into a
// shared log and keeps the arguments it was built with; it may carry an item tree.
#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <memory>

#include "plugin/core/windows/basicform.h"
#include "plugin/core/windows/formfactory.h"

class RecordingPage : public corvane::plugin::TfrmBasic {
public:
    RecordingPage(const corvane::plugin::PageArguments& arguments, QString name,
                  std::shared_ptr<QStringList> log)
        : TfrmBasic(arguments.owner, arguments.settings),
          arguments(arguments),
          name_(std::move(name)),
          log_(std::move(log)) {
        setObjectName(name_);
    }

    // Adds an item tree of that name with `count` top-level items "<prefix> 1" ...
    QTreeWidget* AddTree(const QString& treeName, int count, const QString& prefix = "Item") {
        auto* tree = new QTreeWidget(this);
        tree->setObjectName(treeName);
        for (int i = 1; i <= count; ++i) {
            tree->addTopLevelItem(
                new QTreeWidgetItem(QStringList{QString("%1 %2").arg(prefix).arg(i)}));
        }
        return tree;
    }

    void StoreToImage() override { Log("store"); }
    void LoadFromImage() override { Log("load"); }
    void PrepareLoad() override { Log("prepare"); }

    corvane::plugin::PageArguments arguments;

private:
    void Log(const char* operation) {
        log_->append(QString("%1.%2:%3").arg(name_, operation).arg(ShownItem()));
    }

    QString name_;
    std::shared_ptr<QStringList> log_;
};
