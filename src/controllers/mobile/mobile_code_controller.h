#pragma once
// MobileCodeController: the phone screen's code and sharing, without widgets.
// It keeps the code generated from the document in the chosen language (Dart,
// Python, C, C++ or Pascal), narrowed for a phone; tells when the document
// changed since the user last reloaded; copies the shown code; shows the
// screen's toast (it stands as long as a run step: the step delay, within
// 1 ... 3000 ms) and lets its caller wait for it; asks before opening the
// project workspace; and exports the visible canvas as a PNG that goes to the
// platform's sharing.
//
// Shared PNGs are written to a folder of the user's own, and the ones left
// there are removed when the application starts again.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "controllers/mobile/mobile_clock.h"
#include "services/translation/target_lang.h"

class MobileEditorState;

struct MobileCodeHooks {
  std::function<void(const QString&)> copyToClipboard;
  // "Buka Code Editor": the answer (true for "Ya") goes to `answer`.
  std::function<void(std::function<void(bool)> answer)> confirmOpenEditor;
  // Opens the project workspace over the screen.
  std::function<void()> openProjectEditor;
  // The canvas area as the screen shows it, as PNG bytes; none when it is
  // not laid out.
  std::function<std::optional<QByteArray>()> capturePng;
  // Hands one file and a text to the platform's sharing; false on failure.
  std::function<bool(const QString& path, const QString& text)> shareFile;
  // A message at the bottom of the screen.
  std::function<void(const QString& text, int ms)> showMessage;
};

class MobileCodeController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMessageMs = 4000;

  MobileCodeController(MobileEditorState& state, MobileClock clock, QObject* parent = nullptr);

  MobileCodeHooks& hooks() { return hooks_; }

  // The document's code in the chosen language, narrowed
  // ("// Error" when the generator fails).
  void regenerate();
  // Regenerates into the views and clears the out-of-sync mark.
  void reloadFromFlowchart();
  // The reload button's red dot.
  bool codeOutOfSync() const;
  // A language chip: always regenerates, also for the chosen language.
  void chooseLanguage(TargetLang lang);
  // The document changed: regenerate, mark, show the new code.
  void onDocumentChanged();
  // What the code views show.
  QString shownCode() const;

  // Copies the shown code ("Source code disalin"); nothing for empty code.
  void copyGeneratedCode();
  // Shows the toast and calls `done` once it has stood its time.
  void showToast(const QString& message, std::function<void()> done = {});
  static int toastMs(int stepDelayMs);

  // The "Buka Code Editor" question; on yes `closeSheet` runs, then the
  // project workspace opens.
  void openCodeEditorWithConfirm(std::function<void()> closeSheet = {});

  // The PNG export: capture, write, share, tell. `done` runs at the end.
  void exportPng(std::function<void()> done = {});
  // The folder of shared PNGs, and the clean-up of the ones a previous run
  // left there (flowchart_*.png only).
  static QString sharedExportFolder();
  static void removeSharedExports();

 private:
  // Writes the bytes and shares the file; the error text on failure.
  std::optional<QString> saveAndShare(const QByteArray& png);
  void message(const QString& text);

  MobileEditorState& state_;
  MobileClock clock_;
  MobileCodeHooks hooks_;
};
