/*
 * Keeps three texts apart: the generator's latest output, the text last loaded into the editor and
 * the text the editor holds now. A chart change regenerates the first and copies it into the other
 * two unless the user has edited, while a confirmed reload copies it regardless and clears the
 * edited and stale flags. The language, font size and panel height live in the workbench layout,
 * so changes to them go through updateLayout.
 */
#include "controllers/desktop/code_panel_controller.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/translation/code_generator.h"

CodePanelController::CodePanelController(WorkbenchController& workbench, QObject* parent)
    : QObject(parent), wb_(workbench) {}

TargetLang CodePanelController::targetLang() const { return wb_.layout().targetLang; }

QString CodePanelController::codeFilenameFor(TargetLang lang) { return generatedFileName(lang); }
QString CodePanelController::labelFor(TargetLang lang) { return targetLangLabel(lang); }

const QList<TargetLang>& CodePanelController::offeredLangs() {
  static const QList<TargetLang> langs{TargetLang::dart, TargetLang::python, TargetLang::c, TargetLang::cpp,
                                       TargetLang::pascal};
  return langs;
}

double CodePanelController::toggledHeight(double height, double cap) {
  // The half pixel absorbs rounding in the shown height. If the smaller of the two limits is 300,
  // a height of 299.8 counts as open and folds, while 299.4 opens.
  const double readable = std::min(kReadableBottomHeight, cap);
  return height < readable - 0.5 ? kReadableBottomHeight : kCompactBottomHeight;
}

double CodePanelController::steppedFontSize(double size, int delta) {
  // Steps past a limit stop on it: 47 plus 2 gives 48.
  return std::clamp(size + delta, kMinFontSize, kMaxFontSize);
}

bool CodePanelController::codeOutOfSync() const {
  if (stale_) return true;
  // Catches a regeneration that did not reach the editor. Empty output is not counted as a
  // difference.
  return !generated_.isEmpty() && generated_ != loaded_;
}

void CodePanelController::generateCode() {
  try {
    generated_ = ::generateCode(wb_.model(), targetLang());
  } catch (...) {
    generated_ = QStringLiteral("// Error");
  }
  Q_EMIT stateChanged();
}

void CodePanelController::load(const QString& text) {
  // Compares with the editor's text too, so a reload of identical code over a user's edit still
  // signals the editor to refresh.
  const bool changed = text != loaded_ || text != editable_;
  loaded_ = text;
  // Both texts are set before the signal, so when the editor reports the loaded text back,
  // onEditorChanged sees no difference and does not mark an edit.
  editable_ = text;
  if (changed) Q_EMIT loadedCodeChanged();
}

void CodePanelController::reloadFromFlowchart() {
  generateCode();
  // Flags are cleared before load, so listeners of its signal already see an unedited, current
  // state.
  edited_ = false;
  stale_ = false;
  load(generated_);
  Q_EMIT stateChanged();
}

void CodePanelController::onDocumentChanged() {
  generateCode();
  // Set even when the editor follows the chart just below; reloadFromFlowchart is what clears it.
  stale_ = true;
  if (!edited_ && !generated_.isEmpty()) load(generated_);
  Q_EMIT stateChanged();
}

void CodePanelController::onEditorChanged(const QString& text) {
  if (text == editable_) return;
  editable_ = text;
  // Typing the old text back does not undo the edit: only a reload does.
  if (text != loaded_ && !edited_) {
    edited_ = true;
    Q_EMIT stateChanged();
  }
}

// The action may run now, later or not at all, so callers must put everything that depends on the
// confirmation inside it.
void CodePanelController::withDiscardConfirmed(std::function<void()> action) {
  if (!edited_ || !confirmDiscard) {
    action();
    return;
  }
  confirmDiscard(std::move(action));
}

void CodePanelController::pressGenerate() {
  withDiscardConfirmed([this] { reloadFromFlowchart(); });
}

void CodePanelController::chooseLanguage(TargetLang lang) {
  if (lang == targetLang()) return;
  withDiscardConfirmed([this, lang] {
    // The language is stored only after the confirmation, so a refusal keeps the old one, and
    // before the reload, because generateCode reads it from the layout.
    wb_.updateLayout([lang](WorkbenchLayout& l) { l.targetLang = lang; });
    reloadFromFlowchart();
  });
}

void CodePanelController::changeFontSize(int delta) {
  const double next = steppedFontSize(wb_.layout().panelFontSize, delta);
  // At either limit the clamped size is unchanged and no layout update is made.
  if (next == wb_.layout().panelFontSize) return;
  wb_.updateLayout([next](WorkbenchLayout& l) { l.panelFontSize = next; });
}

void CodePanelController::toggleHeight() {
  // Starts from the height actually shown, which a small window may hold below the stored one.
  const double next = toggledHeight(wb_.shownBottomHeight(), wb_.bottomHeightCap());
  wb_.updateLayout([next](WorkbenchLayout& l) { l.bottomHeight = next; });
}

std::optional<QString> CodePanelController::copyText() const {
  if (editable_.isEmpty()) return std::nullopt;
  return editable_;
}

QString CodePanelController::saveTo(const QString& path) const {
  // Temp file and rename: a failed write never truncates the file already there.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Save failed: ") + file.errorString();
  const QByteArray bytes = editable_.toUtf8();
  // A short write skips commit, and the file is then dropped without replacing the old one. Errors
  // found only while finishing the file surface in commit.
  if (file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("Save failed: ") + file.errorString();
  return QStringLiteral("Saved to ") + path.section(QLatin1Char('/'), -1);
}

QString CodePanelController::emptyCodeMessage(bool english) {
  return english ? QStringLiteral("Empty code — create a flowchart, then press Generate Code.")
                 : QStringLiteral("Kode kosong — buat flowchart lalu tekan Buat Kode.");
}
