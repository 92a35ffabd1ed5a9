/*
 * Works out what the sidebar's description card says and replaces the open chart with a built-in
 * example. The palette and tool setters store state and emit changed(); infoCard() then ranks
 * hovered item, tool and pinned item afresh at each call. An insertion runs as a job on the
 * document queue: ask about unsaved work, empty the model, insert, mark the document clean and
 * then, for the latest request alone, set title, code and view. The callbacks along that path
 * recheck a QPointer, because the controller may be gone by the time they run.
 */
#include "controllers/desktop/sidebar_controller.h"

#include <QPointer>
#include <QPromise>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/editing/doc_op_queue.h"
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"

SidebarController::SidebarController(WorkbenchController& wb, DocumentController& doc, DocOpQueue& queue,
                                     QObject* parent)
    : QObject(parent), wb_(wb), doc_(doc), queue_(queue) {}

// The position in the list is the key: infoCard() pairs entry i with the title of
// paletteItems()[i], so both lists must keep the same order. An index outside 0..7, such as -1,
// gives a null string.
QString SidebarController::paletteDescription(int index) {
  static const QStringList texts{
      QStringLiteral("Memulai aliran program. Setiap flowchart harus memiliki satu node Start."),
      QStringLiteral("Mengakhiri aliran program. Setiap flowchart harus memiliki satu node Stop."),
      QStringLiteral("Melakukan operasi atau aksi seperti perhitungan, assignment, atau pemanggilan fungsi."),
      QStringLiteral("Membaca input dari pengguna, misalnya nilai angka atau teks."),
      QStringLiteral("Menampilkan output ke layar, misalnya teks atau hasil perhitungan."),
      QStringLiteral("Menetapkan nilai awal variabel, inisialisasi counter/accumulator, atau menyiapkan state sebelum "
                     "proses utama."),
      QStringLiteral("Mengambil keputusan berdasarkan kondisi boolean. Memiliki dua cabang keluar (Ya / Tidak)."),
      QStringLiteral("Penghubung antar alur: membagi flowchart yang panjang menjadi segmen yang bersambung (mis. "
                     "connector A masuk terhubung ke connector A keluar)."),
  };
  return index >= 0 && index < texts.size() ? texts[index] : QString();
}

void SidebarController::setHoveredPalette(int index) {
  if (hovered_ == index) return;
  hovered_ = index;
  Q_EMIT changed();
}

void SidebarController::clickPalette(int index) {
  pinned_ = pinned_ == index ? -1 : index;
  Q_EMIT changed();
}

void SidebarController::enterTool(const QString& label, const QString& hint) {
  toolLabel_ = label;
  toolHint_ = hint;
  Q_EMIT changed();
}

void SidebarController::leaveTool(const QString& label) {
  // Moving straight onto another row: that row's enter came first.
  if (toolLabel_ != label) return;
  toolLabel_.reset();
  toolHint_.reset();
  Q_EMIT changed();
}

// The first match wins: with item 2 pinned, the card shows item 5 while the pointer is on 5, a
// tool while it is on that tool, and item 2 again once it is on neither.
PaletteInfoCard SidebarController::infoCard() const {
  const QList<PalettePayload>& items = paletteItems();
  if (hovered_ >= 0 && hovered_ < items.size()) return {items[hovered_].title, paletteDescription(hovered_), true};
  if (toolLabel_) return {*toolLabel_, toolHint_.value_or(QString()), false};
  if (pinned_ >= 0 && pinned_ < items.size()) return {items[pinned_].title, paletteDescription(pinned_), true};
  return {QStringLiteral("Keterangan"), QStringLiteral("Arahkan kursor ke node atau alat untuk melihat keterangannya."),
          false};
}

QFuture<bool> SidebarController::insertExample(const QString& key) {
  const ExampleChart* chart = findExample(key);
  if (!chart) return QtFuture::makeReadyFuture(false);
  // Taken when the request is made, not when its job runs. Two quick requests get tickets 1 and 2;
  // when the first one finishes, seq_ is already 2, so it leaves title and view alone yet still
  // reports true.
  const int ticket = ++seq_;
  QPointer<SidebarController> self(this);
  const ExampleChart copy = *chart;
  return queue_.enqueue<bool>([self, copy, ticket]() -> QFuture<bool> {
    // A QPromise can only be moved, while the callbacks that need it are copied, so they share one
    // through a shared_ptr. Each path has to reach finish, or the returned future stays
    // unfinished.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    auto finish = [promise](bool ok) {
      promise->addResult(ok);
      promise->finish();
    };
    if (!self) {
      finish(false);
      return promise->future();
    }
    // Unsaved work is never replaced without asking.
    self->doc_.confirmReplace([self, copy, ticket, finish](bool go) {
      if (!go || !self) return finish(false);
      FlowchartModel& m = self->wb_.model();
      if (!m.nodes().isEmpty()) m.clearAll();
      self->wb_.resetDocumentTransientState();
      const AppLocalizations& loc =
          self->localizations ? self->localizations() : AppLocalizations::indonesian();
      const ExampleViewHost* host = self->viewHost ? self->viewHost() : nullptr;
      const AppLocalizations* language = &loc;
      ::insertExample(copy, loc, m, host, self.data(), [self, copy, ticket, finish, language](const ExampleInsertResult& r) {
        if (!self || !r.ok) return finish(false);
        // A built-in chart is in no file but holds no work of the user's.
        self->doc_.markClean();
        if (ticket == self->seq_) {
          self->doc_.setDocumentTitle(language->tr2(copy.labelId, copy.labelEn));
          self->wb_.generateCode();
          self->wb_.centerView();
          Q_EMIT self->fitRequested(ticket);
        }
        finish(true);
      });
    });
    return promise->future();
  });
}
