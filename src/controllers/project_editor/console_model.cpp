/*
 * Keeps one text and a list of line starts in step. Each change edits both between the model's
 * begin and end calls, then emits linesChanged(). Reads cut their slice out of the text by those
 * offsets.
 */
#include "controllers/project_editor/console_model.h"

QVariant ConsoleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= starts_.size()) return {};
  if (role == Qt::DisplayRole) return line(index.row());
  return {};
}

QStringView ConsoleModel::lineView(int index) const {
  if (index < 0 || index >= starts_.size()) return {};
  return QStringView(text_).sliced(starts_[index], endOf(index) - starts_[index]);
}

QString ConsoleModel::range(int from, int count) const {
  from = qMax(0, from);
  count = qMin(count, lineCount() - from);
  if (count <= 0) return {};
  return text_.sliced(starts_[from], endOf(from + count - 1) - starts_[from]);
}

QStringList ConsoleModel::lines() const {
  QStringList out;
  out.reserve(starts_.size());
  for (int i = 0; i < starts_.size(); ++i) out.append(line(i));
  return out;
}

void ConsoleModel::setText(const QString& text) {
  beginResetModel();
  text_ = text;
  starts_.clear();
  if (!text_.isEmpty()) {
    const QStringView view(text_);
    starts_.append(0);
    // A break at the very end opens one more, empty line: "a\n" gives starts 0 and 2.
    for (qsizetype at = view.indexOf(u'\n'); at >= 0; at = view.indexOf(u'\n', at + 1)) starts_.append(at + 1);
  }
  endResetModel();
  Q_EMIT linesChanged();
}

void ConsoleModel::append(const QStringList& lines) {
  if (lines.isEmpty()) return;
  beginInsertRows({}, int(starts_.size()), int(starts_.size() + lines.size() - 1));
  for (const QString& line : lines) {
    // The test is on starts_, not text_, because an empty first line leaves the text empty yet
    // still needs a break after it.
    if (!starts_.isEmpty()) text_ += u'\n';
    starts_.append(text_.size());
    text_ += line;
  }
  endInsertRows();
  Q_EMIT linesChanged();
}

void ConsoleModel::clear() {
  if (starts_.isEmpty()) return;
  beginResetModel();
  text_.clear();
  starts_.clear();
  endResetModel();
  Q_EMIT linesChanged();
}
