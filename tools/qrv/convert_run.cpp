#include "convert_run.h"

#include "qrv_command.h"

namespace qrv {

int runConvertedChart(const Json&, const UserFunctions&, const QString&, const QStringList&) {
  err() << "qrv: --run is not available in this build" << Qt::endl;
  return 2;
}

}  // namespace qrv
