#pragma once
// The input lines the chart tests answer a run with, so that a chart run and
// the programs generated from it read the same answers.

#include <QString>
#include <QStringList>

namespace qvtest {

// For a chart fixture without its own .input file.
QStringList defaultInputs();

// For a built-in example: particular answers where it needs them (a valid
// choice after an invalid one; a number with divisors), else the default ones.
QStringList exampleInputs(const QString& key, bool english);

}  // namespace qvtest
