/*
 * Swaps the phone editor's chart for a blank template or a built-in example, asking first where
 * nodes or unsaved work would be lost. The public requests settle the question, then hand
 * applyInsert a step that fills the model and a step that marks the result clean and calls the
 * caller's continuation. The clean snapshot in the shared editor state links the two halves:
 * markClean writes it and holdsUnsavedWork compares against it. Answers and insertions may arrive
 * after this object or the screen is gone, so the callbacks hold guarded pointers and test them
 * before use.
 */
#include "controllers/mobile/mobile_doc_replacer.h"

#include <QPointer>
#include <QRandomGenerator>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/examples/new_flowchart.h"
#include "services/l10n/app_localizations.h"

namespace {

const AppLocalizations& locOf(const MobileEditorState& s) {
  return s.english ? AppLocalizations::english() : AppLocalizations::indonesian();
}

// Start above Stop, joined or not: what a new flowchart holds.
bool isTemplateOnly(const FlowchartModel& model) {
  // Only the kinds of the two nodes and the number of arrows are checked, so a template whose
  // nodes were moved or retyped still counts as one. Either node may come first in the list.
  const QList<FlowNode>& nodes = model.nodes();
  if (nodes.size() != 2 || model.edges().size() > 1) return false;
  const bool startStop = nodes[0].isStart() && nodes[1].isStop();
  const bool stopStart = nodes[0].isStop() && nodes[1].isStart();
  return startStop || stopStart;
}

}  // namespace

// The screen, its state and the ask hooks are kept as references, so all of them must outlive this
// object.
MobileDocReplacer::MobileDocReplacer(MobileScreenController& screen, const MobileAsk& ask, QObject* parent)
    : QObject(parent), screen_(screen), state_(screen.state()), ask_(ask) {}

QString MobileDocReplacer::label(const QString& key) const { return exampleMenuLabel(locOf(state_), key); }

// An empty search returns every key, in the order of exampleKeys. Otherwise a hit in the key is
// enough even when the translated label differs, and the other way round.
QStringList MobileDocReplacer::filterExamples(const QString& search) const {
  const QString needle = search.toLower();
  QStringList keys;
  for (const QString& key : exampleKeys())
    if (needle.isEmpty() || key.toLower().contains(needle) || label(key).toLower().contains(needle)) keys << key;
  return keys;
}

int MobileDocReplacer::gridColumns(int screenWidth) { return screenWidth >= 600 ? 4 : 2; }

bool MobileDocReplacer::holdsUnsavedWork() const {
  const FlowchartModel& model = state_.model();
  if (model.nodes().isEmpty() || isTemplateOnly(model)) return false;
  // The comparison is by content, not by a changed flag, so a chart edited back to the same
  // snapshot holds no unsaved work.
  return qv::dumpJson(model.snapshot()) != state_.cleanSnapshot;
}

void MobileDocReplacer::markClean() { state_.cleanSnapshot = qv::dumpJson(state_.model().snapshot()); }

// With nothing to lose, go runs before this method returns; otherwise it runs from the dialog's
// answer. Callers must cope with both timings.
void MobileDocReplacer::confirmReplacement(const QString& what, std::function<void(bool)> go) {
  if (!holdsUnsavedWork()) {
    go(true);
    return;
  }
  const bool en = state_.english;
  const QString text = (en ? QStringLiteral("Replace the existing flowchart with \"%1\"?")
                           : QStringLiteral("Ganti flowchart yang ada dengan \"%1\"?"))
                           .arg(what);
  // The answer is a button index: 1 is Yes. Both No (0) and a dialog closed without an answer
  // (nullopt) give go(false).
  ask_.ask(en ? QStringLiteral("Replace Flowchart") : QStringLiteral("Ganti Flowchart"), text,
           {en ? QStringLiteral("No") : QStringLiteral("Tidak"), en ? QStringLiteral("Yes") : QStringLiteral("Ya")},
           [go](std::optional<int> answer) { go(answer == 1); });
}

void MobileDocReplacer::newBlankFlowchart(std::function<void()> done) {
  QPointer<MobileDocReplacer> self(this);
  auto replace = [self, done] {
    if (!self) return;
    MobileScreenController* screen = &self->screen_;
    QPointer<MobileScreenController> alive(screen);
    screen->applyInsert(
        MobileEditorState::kNewFlowchartName,
        [alive](std::function<void()> inserted) {
          if (!alive) return inserted();
          insertNewFlowchart(alive->state().model(), alive, alive, std::move(inserted));
        },
        [self, done] {
          if (self) self->markClean();
          if (done) done();
        },
        [self] {
          // These resets belong to the blank start alone; applyExample passes no such step. Code
          // typed against the old chart is dropped by regenerating it, and the remembered autosave
          // goes together with the stored one.
          if (!self) return;
          self->screen_.code().reloadFromFlowchart();
          self->state_.codeEdited = false;
          self->state_.lastAutoSaveJson.clear();
          if (self->clearAutoSave) self->clearAutoSave();
        });
  };
  // Any node is enough to ask here, even an untouched template, unlike confirmReplacement.
  if (state_.model().nodes().isEmpty()) {
    replace();
    return;
  }
  ask_.ask(QStringLiteral("New Flowchart"),
           QStringLiteral("Buang flowchart lama dan mulai dari awal?\nPerubahan yang belum disimpan akan hilang."),
           {QStringLiteral("Batal"), QStringLiteral("Buang")}, [replace, done](std::optional<int> answer) {
             // Button 1 discards the old chart. Cancelling or dismissing the dialog leaves the
             // chart alone but still runs done, so a waiting caller goes on.
             if (answer == 1) replace();
             else if (done) done();
           });
}

void MobileDocReplacer::applyExample(const QString& key, std::function<void()> done) {
  const ExampleChart* chart = findExample(key);
  // An unknown key changes nothing, yet done still runs.
  if (!chart) {
    if (done) done();
    return;
  }
  QPointer<MobileDocReplacer> self(this);
  QPointer<MobileScreenController> alive(&screen_);
  // The language is picked when the request is made, not when the insertion runs. The chart and
  // the localisations are captured as plain pointers, so both must stay valid until then.
  const AppLocalizations* loc = &locOf(state_);
  screen_.applyInsert(
      label(key),
      [alive, chart, loc](std::function<void()> inserted) {
        if (!alive) return inserted();
        insertExample(*chart, *loc, alive->state().model(), alive, alive,
                      [inserted](const ExampleInsertResult&) { inserted(); });
      },
      [self, done] {
        if (self) self->markClean();
        if (done) done();
      });
}

void MobileDocReplacer::chooseExample(const QString& key, std::function<void()> closePanel,
                                      std::function<void()> done) {
  // A tap during a running insertion is dropped rather than queued.
  if (state_.inserting || !findExample(key)) {
    if (done) done();
    return;
  }
  QPointer<MobileDocReplacer> self(this);
  auto go = [self, key, closePanel, done] {
    if (!self) return;
    // The panel closes only once the replacement is certain; after a refusal it stays open for
    // another choice.
    if (closePanel) closePanel();
    self->applyExample(key, done);
  };
  if (state_.model().nodes().isEmpty()) {
    go();
    return;
  }
  const bool en = state_.english;
  ask_.ask(en ? QStringLiteral("Replace Flowchart") : QStringLiteral("Ganti Flowchart"),
           (en ? QStringLiteral("Replace the existing flowchart with \"%1\"?")
               : QStringLiteral("Ganti flowchart yang ada dengan \"%1\"?"))
               .arg(label(key)),
           {en ? QStringLiteral("No") : QStringLiteral("Tidak"), en ? QStringLiteral("Yes") : QStringLiteral("Ya")},
           [go, done](std::optional<int> answer) {
             if (answer == 1) go();
             else if (done) done();
           });
}

void MobileDocReplacer::insertRandomExampleAutoConfirm(std::function<void()> done) {
  const QStringList keys = exampleKeys();
  // The list must not be empty below: first() needs an element and the random draw needs a
  // positive bound.
  if (keys.isEmpty()) {
    if (done) done();
    return;
  }
  const int count = int(keys.size());
  const int index = randomIndex ? randomIndex(count) : int(QRandomGenerator::global()->bounded(count));
  // An index outside the list, which the randomIndex hook could return, falls back to the first
  // key.
  const QString key = keys.value(index, keys.first());
  QPointer<MobileDocReplacer> self(this);
  // A refusal skips the example but still runs done, so the caller's sequence continues either
  // way.
  confirmReplacement(label(key), [self, key, done](bool go) {
    if (self && go) self->applyExample(key, done);
    else if (done) done();
  });
}

// The same key serves for the label in the question and for the lookup. A chart without unsaved
// work is replaced without a question.
void MobileDocReplacer::insertTourEndExample(std::function<void()> done) {
  QPointer<MobileDocReplacer> self(this);
  confirmReplacement(label(kTourEndKey), [self, done](bool go) {
    if (self && go) self->applyExample(kTourEndKey, done);
    else if (done) done();
  });
}
