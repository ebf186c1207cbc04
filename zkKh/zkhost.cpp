// zkhost: the stand-in host of the personnel, inventory, attendance and payroll controls.
// Registers the hosted controls, logs in, and offers each installed control's models.
#include "ui/Application.h"
#include "ui/FontMap.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmHost.h"
#include "zkKh/registerControls.h"

int main(int argc, char* argv[]) {
  // Without TZ the C library re-reads the zone file at every local-time conversion.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  ui::Application app(argc, argv);
  ui::installFontSubstitutions();

  zkKh::registerHostedControls();

  zkKh::frmHost frmHost;
  QObject::connect(&frmHost, &QDialog::finished, &app, &QCoreApplication::quit);
  frmHost.ensureLoaded();
  if (!frmHost.isLoaded() || !frmHost.isVisible()) return 0;
  const int code = app.exec();
  zkKh::unloadEmptyForm();  // the hosted controls go before the application does
  return code;
}
