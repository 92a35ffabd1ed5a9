/*
 * Holds the console's text as a list of lines and reports each change twice, through Qt's model
 * signals and through linesChanged.
 */
#include "pages/project_editor/console_model.h"

QVariant ConsoleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= lines_.size()) return {};
  if (role == Qt::DisplayRole) return lines_.at(index.row());
  return {};
}

void ConsoleModel::setText(const QString& text) {
  beginResetModel();
  lines_ = text.isEmpty() ? QStringList() : text.split(u'\n');
  endResetModel();
  Q_EMIT linesChanged();
}

void ConsoleModel::append(const QStringList& lines) {
  if (lines.isEmpty()) return;
  // Row bounds are inclusive: with 3 lines held, appending 2 announces rows 3 to 4.
  beginInsertRows({}, int(lines_.size()), int(lines_.size() + lines.size() - 1));
  lines_.append(lines);
  endInsertRows();
  Q_EMIT linesChanged();
}

void ConsoleModel::clear() {
  if (lines_.isEmpty()) return;
  beginResetModel();
  lines_.clear();
  endResetModel();
  Q_EMIT linesChanged();
}
