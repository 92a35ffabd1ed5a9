#pragma once
// Runs for the comparisons of converted charts with their programs: a
// program converted and its chart run in this process (as `qrv convert --run`
// does), and the program itself built and run with the distribution's
// toolchain (/usr/bin/gcc, g++, python3, fpc).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/flow_node.h"

namespace qvtest {

struct ConvertedRun {
  QString output;                // what the run printed
  std::optional<QString> error;  // the line a failed run ends with
  QStringList warnings;          // what the conversion marked
  QList<FlowNode> nodes;
};

// `language` is "c", "cpp", "python", "pascal" or "dart"; each input answers
// one question of the run, in order.
ConvertedRun convertAndRun(const QString& source, const QString& language, const QStringList& inputs);

struct NativeRun {
  bool ok = false;
  QString output;
  QString detail;  // why it failed
};

// The program built (C, C++, Pascal) or interpreted (Python) and run on the
// input; none, with the reason in `skip`, when the toolchain is not
// installed. `language` as above, or a file's extension.
std::optional<NativeRun> nativeRun(const QString& source, const QString& language, const QByteArray& input,
                                   QString* skip);

}  // namespace qvtest
