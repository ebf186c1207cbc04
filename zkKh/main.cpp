// zkkh: the host program. Registers the hosted controls of the libraries built into
// it, then runs the main window's start-up; the window's end ends the program.
#include "ui/Application.h"
#include "ui/FontMap.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmMain.h"
#include "zkKh/registerControls.h"

int main(int argc, char* argv[]) {
  // Without TZ the C library re-reads the zone file at every local-time conversion.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  ui::Application app(argc, argv);
  ui::installFontSubstitutions();

  zkKh::registerHostedControls();

  zkKh::frmMain frmMain;
  QObject::connect(&frmMain, &QDialog::finished, &app, &QCoreApplication::quit);
  frmMain.ensureLoaded();
  if (frmMain.ended() || !frmMain.isVisible()) return 0;
  const int code = app.exec();
  zkKh::unloadEmptyForm();  // the hosted controls go before the application does
  return code;
}
