// The updater's module: only this file is the module's own; the updater's code is built into its test as well.

#include "app/update/updater.h"
#include "app/update/updaterapi.h"

#include <QObject>

namespace zv::update {

// The module's one object (ui/moduleloader.h).
class UpdaterPlugin : public QObject, public UpdaterModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZV_UPDATER_MODULE_IID)
    Q_INTERFACES(zv::update::UpdaterModule)

public:
    UpdaterApi* makeUpdater(QWidget* wizardParent, QObject* parent) override
    {
        return new Updater(wizardParent, parent);
    }
};

} // namespace zv::update

#include "updatermodule.moc"
