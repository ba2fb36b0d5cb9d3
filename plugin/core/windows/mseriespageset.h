// The page set of an M-series model (page kind to constructor, as the V family has it) behind the
// page buttons of the M-series main window.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "plugin/core/pagekind.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/mseriesmainwindow.h"

namespace corvane::plugin {

// The window design's page maker over a page set: each page gets the working image, the
// context's host data and its own copy of the context's settings. A button without a kind or a
// kind without a constructor makes no page.
std::function<IBasicForm*(const char* button, const MSeriesPageArguments&)> MSeriesPageMaker(
    PageConstructors pages, const FormFactoryContext& context);

// Makes a model's status window, hidden, on its Qt owner.
using PanelStatusConstructor = std::function<IPanelStatusWindow*(QWidget* owner)>;

// The form factory over an M-series page set: each page as MSeriesPageMaker makes it, and the
// status window from `status` (none without it), both owned by `mainWindow`.
std::unique_ptr<IFormFactory> CreateMSeriesFormFactory(const QString& panelName,
                                                       const FormFactoryContext& context,
                                                       QWidget* mainWindow, PageConstructors pages,
                                                       PanelStatusConstructor status = {});

// The window design's page maker over the factory handed to Setup (the design's pages come from
// the factory): the page of the button's kind.
IBasicForm* MSeriesFactoryPage(const char* button, const MSeriesPageArguments& arguments);

}  // namespace corvane::plugin
