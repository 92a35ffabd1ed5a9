/*
 * Keeps the console's raw lines and presents them to a list view as localized, coloured rows.
 * WorkbenchConsole announces changes through reset() and appended(); ConsoleLineModel answers by
 * resizing a cache with one entry per line. An entry is filled when its row is first asked for, so
 * long output costs nothing until it is shown. A language change empties the entries, a theme
 * change keeps them.
 */
#include "controllers/desktop/workbench_console.h"

#include "services/platform/locale_rules.h"

void WorkbenchConsole::clear() {
  if (lines_.isEmpty()) return;
  lines_.clear();
  if (!batch_) Q_EMIT reset();
}

void WorkbenchConsole::append(const QString& line) {
  lines_.append(line);
  // Sent after the line is stored, so size - 1 is its index: a third line gives appended(2, 1).
  if (!batch_) Q_EMIT appended(int(lines_.size()) - 1, 1);
}

void WorkbenchConsole::replace(const QStringList& lines) {
  lines_ = lines;
  if (!batch_) Q_EMIT reset();
}

// Changes made during a batch are silent, so one reset stands for them all, even when there were
// none. Outside a batch the call does nothing.
void WorkbenchConsole::endBatch() {
  if (!batch_) return;
  batch_ = false;
  Q_EMIT reset();
}

ConsoleLineModel::ConsoleLineModel(WorkbenchConsole& console, QObject* parent)
    : QAbstractListModel(parent), console_(console) {
  cache_.resize(size_t(console_.size()));
  connect(&console_, &WorkbenchConsole::reset, this, [this] {
    beginResetModel();
    cache_.assign(size_t(console_.size()), Shown{});
    endResetModel();
  });
  connect(&console_, &WorkbenchConsole::appended, this, [this](int first, int count) {
    beginInsertRows({}, first, first + count - 1);
    // Growing keeps the entries already worked out and adds blank ones; a reset discards them all.
    cache_.resize(size_t(console_.size()));
    endInsertRows();
  });
}

int ConsoleLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : console_.size(); }

QColor ConsoleLineModel::kindColor(ConsoleKind kind, bool dark) {
  switch (kind) {
    case ConsoleKind::error: return QColor::fromRgba(0xFFF14C4C);
    case ConsoleKind::warning: return QColor::fromRgba(0xFFE8930C);
    case ConsoleKind::suggestion: return dark ? QColor::fromRgba(0xFFE1E4E8) : QColor::fromRgba(0xFF57606A);
    case ConsoleKind::normal: break;
  }
  return dark ? QColor(255, 255, 255, 178) : QColor::fromRgba(0xFF5B6478);
}

// Fills the entry on first use. The order counts: tabs are expanded first, then the line is
// localized, and the kind is read from the localized text, so both text and kind depend on
// language_.
const ConsoleLineModel::Shown& ConsoleLineModel::shown(int row) const {
  Shown& s = cache_[size_t(row)];
  if (!s.ready) {
    s.text = localizeConsoleLine(expandConsoleTabs(console_.lines().at(row)), language_);
    s.kind = classifyConsoleLine(s.text);
    s.ready = true;
  }
  return s;
}

QString ConsoleLineModel::shownText(int row) const { return shown(row).text; }
ConsoleKind ConsoleLineModel::kind(int row) const { return shown(row).kind; }
QColor ConsoleLineModel::color(int row) const { return kindColor(shown(row).kind, dark_); }

QVariant ConsoleLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= console_.size()) return {};
  switch (role) {
    case Qt::DisplayRole: return shownText(index.row());
    case Qt::ForegroundRole: return color(index.row());
    case RawRole: return console_.lines().at(index.row());
    case KindRole: return int(kind(index.row()));
    default: return {};
  }
}

void ConsoleLineModel::invalidate() {
  for (Shown& s : cache_) s.ready = false;
  // With no rows, index(-1) would be invalid, hence the check. No roles are named, so views treat
  // every role as changed.
  if (!cache_.empty()) Q_EMIT dataChanged(index(0), index(int(cache_.size()) - 1));
}

void ConsoleLineModel::setLanguage(const QString& code) {
  const QString canonical = canonicalLanguageCode(code);
  if (canonical == language_) return;
  language_ = canonical;
  invalidate();
}

void ConsoleLineModel::setDark(bool dark) {
  if (dark == dark_) return;
  dark_ = dark;
  // Colours follow the kind, which does not change: only a repaint.
  if (!cache_.empty()) Q_EMIT dataChanged(index(0), index(int(cache_.size()) - 1), {Qt::ForegroundRole});
}
