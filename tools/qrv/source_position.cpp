/*
 * Converts between offsets and line and column pairs, and takes the caret and language options off
 * a subcommand's arguments. takeCaret() accepts an offset directly or resolves LINE:COL through
 * offsetOfLineColumn(), the inverse of lineColumnAt(). Problems with options are printed here, so
 * callers need only stop on nullopt.
 */
#include "source_position.h"

#include <QStringList>
#include <algorithm>

#include "qrv_command.h"
#include "services/intel/source_analysis.h"

namespace qrv {

LineColumn lineColumnAt(const QString& text, int offset) {
  offset = std::clamp<int>(offset, 0, text.size());
  const QStringView before = QStringView(text).left(offset);
  const int line = 1 + static_cast<int>(before.count(QLatin1Char('\n')));
  const int column = offset - static_cast<int>(before.lastIndexOf(QLatin1Char('\n')));
  return {line, column};
}

std::optional<int> offsetOfLineColumn(const QString& text, const QString& lineColumn) {
  const QStringList parts = lineColumn.split(QLatin1Char(':'));
  bool okLine = false, okColumn = false;
  if (parts.size() != 2) return std::nullopt;
  const int line = parts[0].toInt(&okLine), column = parts[1].toInt(&okColumn);
  if (!okLine || !okColumn || line < 1 || column < 1) return std::nullopt;
  int start = 0;
  for (int l = 1; l < line; ++l) {
    const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
    if (nl < 0) return std::nullopt;
    start = static_cast<int>(nl) + 1;
  }
  qsizetype end = text.indexOf(QLatin1Char('\n'), start);
  if (end < 0) end = text.size();
  // The column just past the last character is allowed: in "ab\ncd", 2:3 gives 5, the end, and 2:4
  // is refused.
  if (start + column - 1 > end) return std::nullopt;
  return start + column - 1;
}

std::optional<int> takeCaret(QStringList& args, const QString& text) {
  // When present, --caret decides alone and --at is not looked at.
  if (const auto caret = takeOption(args, QStringLiteral("--caret"))) {
    bool ok = false;
    const int n = caret->toInt(&ok);
    if (!ok || n < 0 || n > text.size()) {
      err() << "qrv: --caret wants an offset from 0 to " << text.size() << Qt::endl;
      return std::nullopt;
    }
    return n;
  }
  if (const auto at = takeOption(args, QStringLiteral("--at"))) {
    const auto offset = offsetOfLineColumn(text, *at);
    if (!offset) err() << "qrv: --at wants LINE:COL inside the file" << Qt::endl;
    return offset;
  }
  err() << "qrv: the query needs --caret N or --at LINE:COL" << Qt::endl;
  return std::nullopt;
}

std::optional<QString> takeLanguage(QStringList& args) {
  const auto lang = takeOption(args, QStringLiteral("--lang"));
  if (!lang || !hasCodeIntelligence(*lang)) {
    err() << "qrv: --lang must be c, cpp, python, pascal or dart" << Qt::endl;
    return std::nullopt;
  }
  return *lang;
}

}  // namespace qrv
