#include "support/chart_inputs.h"

namespace qvtest {

QStringList defaultInputs() { return {"4", "3", "2", "5", "1", "0", "7", "6"}; }

QStringList exampleInputs(const QString& key, bool english) {
  if (key == QLatin1String("Bangun Datar"))
    return english ? QStringList{"7", "5", "triangle", "perimeter"} : QStringList{"7", "5", "segitiga", "keliling"};
  if (key == QLatin1String("Bilangan Prima")) return {"91"};
  if (key == QLatin1String("Switch / Case")) return {"2"};
  return defaultInputs();
}

}  // namespace qvtest
