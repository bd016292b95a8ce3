#pragma once

#include <QObject>
#include <QString>

namespace zv::ui {

// The program keeps what most starts never use in modules of the program folder of their own, each loaded when
// it is first needed: the month chart and the Progress chart with Qt Charts (linked into the program, Qt Charts
// would cost every start several milliseconds and a megabyte), and the updater with Qt Network (whose libraries,
// Kerberos and the proxy resolver among them, would load at every start for a button most starts never see
// pressed). Nothing outside a module includes a header of those libraries.
//
// A module is a Qt plugin whose one object implements the module's interface: an abstract class declared beside
// its callers that names the module's file (`FileName`, as the build names it, without ".so") and carries an
// interface id (Q_DECLARE_INTERFACE), which the module declares too (Q_PLUGIN_METADATA, Q_INTERFACES). The loader
// checks the id before it uses the module, so a file of another kind, or of an older interface, is refused with
// a reason instead of being called into. The module's object makes what crosses the boundary: plain data in, a
// view or an object with signals out.
//
//   class MonthChartModule {
//   public:
//       static constexpr char FileName[] = "zelvora-monthchart";
//       virtual ~MonthChartModule() = default;
//       virtual MonthChart* makeChart(QWidget* parent) = 0;
//   };
//   Q_DECLARE_INTERFACE(zv::planner::MonthChartModule, "org.example.zelvora.MonthChartModule/1")
//
//   auto* module = ui::loadModule<MonthChartModule>(folder, &error);
//
// The modules take the program's translation, settings reading and widgets from the program itself, which hands
// them its symbols (src/CMakeLists.txt): a copy of its own would have a translation no language was ever chosen
// for.

// The module's file, "zelvora-monthchart.so" for "zelvora-monthchart".
QString moduleFile(const char* fileName);

// The object of the module file `fileName` in `folder` (ending with "/"), the module loaded if it is not yet, when
// it declares the interface `interfaceId`. A loaded module stays for the rest of the run, so its code outlives
// everything it made. Null when the module is missing, unusable or of another interface; `error` then says why,
// naming the file.
QObject* moduleObject(const QString& folder, const char* fileName, const char* interfaceId, QString* error);

// The module of the interface `Module` from `folder`; null, with `error` saying why, when it cannot be used.
template <class Module> Module* loadModule(const QString& folder, QString* error)
{
    QObject* object = moduleObject(folder, Module::FileName, qobject_interface_iid<Module*>(), error);
    return object ? qobject_cast<Module*>(object) : nullptr;
}

// The module's file in a folder, for those that place or remove it.
template <class Module> QString moduleFile() { return moduleFile(Module::FileName); }

} // namespace zv::ui
