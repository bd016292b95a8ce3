#pragma once

#include <QString>

class QWidget;

namespace zv::ui {

// A chart drawn with Qt Charts is a module of the program folder of its own, loaded when the chart is first
// needed: Qt Charts linked into the program would cost every start several milliseconds and a megabyte, and most
// starts show no chart. A module exports one C function, its factory, that makes a chart under a parent widget
// and returns the chart's own interface; only that interface, plain data in and the chart's view out, crosses
// the boundary. Nothing here includes a Qt Charts header. The updater, with Qt Network, is a module of the same
// kind (app/update/updaterapi.h), loaded through the same calls.
struct ProgramModule {
    // The module's file name without its suffix, as the build names it ("zelvora-monthchart").
    const char* name;
    // The exported factory: Chart* (QWidget* parent).
    const char* factory;
};

// The module's file in the program folder ("zelvora-monthchart.so").
QString moduleFile(const ProgramModule& module);

// The module's factory, the module loaded from the program folder (ending with "/") if it is not yet. A loaded
// module stays for the rest of the run, so a chart's code outlives every chart. Null when the module is missing
// or unusable or lacks its factory; `error` then says why.
using ModuleFactory = void (*)();
ModuleFactory moduleFactory(const QString& programFolder, const ProgramModule& module, QString* error);

// Makes a chart of the module under `parent`, which owns its view. Null when the module cannot be used; `error`
// then says why.
template <class Chart>
Chart* makeChart(const QString& programFolder, const ProgramModule& module, QWidget* parent, QString* error)
{
    using Make = Chart* (*)(QWidget*);
    const auto make = reinterpret_cast<Make>(moduleFactory(programFolder, module, error));
    return make ? make(parent) : nullptr;
}

} // namespace zv::ui
