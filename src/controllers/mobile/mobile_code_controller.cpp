/*
 * Turns the document into source text, and the canvas into a shared PNG. regenerate() fills only
 * generatedCode; the reload and document-change paths then copy it to shownCode and syncedCode and
 * set codeDirty, from which codeOutOfSync() answers. This state lives in MobileEditorState, not
 * here. Toasts and exports finish later through the clock, so their callbacks check that the
 * controller still exists.
 */
#include "controllers/mobile/mobile_code_controller.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "controllers/mobile/mobile_code_text.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "models/flowchart_model.h"
#include "services/core/logging.h"
#include "services/translation/code_generator.h"

MobileCodeController::MobileCodeController(MobileEditorState& state, MobileClock clock, QObject* parent)
    : QObject(parent), state_(state), clock_(std::move(clock)) {}

// A generator exception ends here as the text "// Error". That text is not empty, so the callers
// show it like any other code.
void MobileCodeController::regenerate() {
  try {
    state_.generatedCode = mobileIndentCode(generateCode(state_.model(), state_.targetLang), state_.targetLang);
  } catch (const std::exception&) {
    state_.generatedCode = QStringLiteral("// Error");
  }
}

void MobileCodeController::reloadFromFlowchart() {
  regenerate();
  state_.syncedCode = state_.generatedCode;
  state_.shownCode = state_.generatedCode;
  state_.codeDirty = false;
  state_.notify();
}

// After a reload both conditions are false. After onDocumentChanged() the texts are equal again,
// so codeDirty alone keeps the mark; the comparison catches a regenerate() that was not followed
// by a copy.
bool MobileCodeController::codeOutOfSync() const {
  return state_.codeDirty || (!state_.generatedCode.isEmpty() && state_.generatedCode != state_.syncedCode);
}

void MobileCodeController::chooseLanguage(TargetLang lang) {
  // The language is set first because regenerate() reads it from the state.
  state_.targetLang = lang;
  reloadFromFlowchart();
}

// Unlike a reload, this leaves the mark set and sends no notification itself. If the generator
// returns empty text, the views keep the last code they showed.
void MobileCodeController::onDocumentChanged() {
  regenerate();
  state_.codeDirty = true;
  if (!state_.generatedCode.isEmpty()) {
    state_.syncedCode = state_.generatedCode;
    state_.shownCode = state_.generatedCode;
  }
}

QString MobileCodeController::shownCode() const {
  return state_.shownCode.isEmpty() ? state_.generatedCode : state_.shownCode;
}

void MobileCodeController::copyGeneratedCode() {
  const QString text = shownCode();
  if (text.isEmpty()) return;
  if (hooks_.copyToClipboard) hooks_.copyToClipboard(text);
  if (state_.isShown())
    showToast(state_.english ? QStringLiteral("Source code copied") : QStringLiteral("Source code disalin"));
}

// A delay of 0 gives 1 ms, 500 stays 500, and 5000 is cut to 3000.
int MobileCodeController::toastMs(int stepDelayMs) { return std::clamp(stepDelayMs, 1, 3000); }

void MobileCodeController::showToast(const QString& message, std::function<void()> done) {
  // A hidden screen shows no toast, but `done` runs at once so that a caller waiting for it isn't
  // stuck.
  if (!state_.isShown()) {
    if (done) done();
    return;
  }
  const int ms = toastMs(state_.stepDelayMs());
  state_.toastText = message;
  // Tells this toast from later ones. If toast 2 appears while toast 1 still stands, the first
  // timer finds 2 instead of its own 1 and leaves the new text alone; `done` of the first toast
  // still runs.
  const quint64 serial = ++state_.toastSerial;
  Q_EMIT state_.toastChanged();
  QPointer<MobileCodeController> self(this);
  clock_.clock->after(ms, this, [self, serial, done = std::move(done)] {
    if (self && self->state_.isShown() && self->state_.toastSerial == serial) {
      self->state_.toastText.clear();
      Q_EMIT self->state_.toastChanged();
    }
    if (done) done();
  });
}

void MobileCodeController::openCodeEditorWithConfirm(std::function<void()> closeSheet) {
  QPointer<MobileCodeController> self(this);
  // The answer may come after the controller is gone or the screen is hidden; then, as on "no",
  // neither the sheet nor the workspace is touched. The sheet closes before the workspace opens.
  auto answer = [self, closeSheet = std::move(closeSheet)](bool yes) {
    if (!yes || !self || !self->state_.isShown()) return;
    if (closeSheet) closeSheet();
    if (self->hooks_.openProjectEditor) self->hooks_.openProjectEditor();
  };
  if (hooks_.confirmOpenEditor) hooks_.confirmOpenEditor(answer);
}

void MobileCodeController::message(const QString& text) {
  if (state_.isShown() && hooks_.showMessage) hooks_.showMessage(text, kMessageMs);
}

QString MobileCodeController::sharedExportFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/shared");
}

void MobileCodeController::removeSharedExports() {
  QDir folder(sharedExportFolder());
  if (!folder.exists()) return;
  // The pattern must keep matching the file names built in saveAndShare(), or old exports would
  // stay in the folder.
  for (const QString& name : folder.entryList({QStringLiteral("flowchart_*.png")}, QDir::Files))
    folder.remove(name);
}

std::optional<QString> MobileCodeController::saveAndShare(const QByteArray& png) {
  const QString folder = sharedExportFolder();
  if (!QDir().mkpath(folder)) return QStringLiteral("cannot create ") + folder;
  const QString path =
      folder + QStringLiteral("/flowchart_%1.png").arg(QDateTime::currentMSecsSinceEpoch());
  // QSaveFile puts the file at its final path only on commit(), so a failed write leaves no
  // half-written PNG there. A short write counts as a failure too.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
    const QString error = file.errorString();
    qCWarning(lcStorage).noquote() << QStringLiteral("Save & share error: ") + error;
    return error;
  }
  qCInfo(lcStorage).noquote() << QStringLiteral("File saved: ") + path;
  qCInfo(lcStorage).noquote() << QStringLiteral("File size: %1 bytes").arg(png.size());
  // An unset hook counts as a failed share. The PNG stays in the folder either way, until
  // removeSharedExports() clears it.
  if (!hooks_.shareFile || !hooks_.shareFile(path, QStringLiteral("Flowchart dari Quorvane"))) {
    const QString error = QStringLiteral("sharing is not available");
    qCWarning(lcStorage).noquote() << QStringLiteral("Save & share error: ") + error;
    return error;
  }
  return std::nullopt;
}

void MobileCodeController::exportPng(std::function<void()> done) {
  const bool wasExporting = state_.exporting;
  if (!wasExporting) {
    state_.exporting = true;
    state_.notify();
  }
  QPointer<MobileCodeController> self(this);
  // The white background is drawn before the picture is taken.
  clock_.clock->after(0, this, [self, wasExporting, done = std::move(done)] {
    if (!self) return;
    MobileEditorState& state = self->state_;
    // An unset hook, no picture and empty bytes all end in the same "screenshot" message, and
    // nothing is written.
    const std::optional<QByteArray> png = self->hooks_.capturePng ? self->hooks_.capturePng() : std::nullopt;
    if (!png || png->isEmpty()) {
      self->message(QStringLiteral("Gagal mengambil screenshot"));
    } else {
      qCInfo(lcStorage).noquote() << QStringLiteral("Screenshot captured: %1 bytes").arg(png->size());
      if (const std::optional<QString> error = self->saveAndShare(*png)) {
        qCWarning(lcStorage).noquote() << QStringLiteral("Screenshot package export error: ") + *error;
        self->message(QStringLiteral("Export gagal: ") + *error);
      } else {
        self->message(QStringLiteral("Flowchart berhasil diexport!"));
      }
    }
    if (state.isShown() && state.exporting != wasExporting) {
      state.exporting = wasExporting;
      state.notify();
    }
    if (done) done();
  });
}
