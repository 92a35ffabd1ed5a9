// qrv shot editor: the code editor component on a sample program (or --file
// F --lang L) in the states a student meets: diagnostics with a hover card,
// the completion popup, the find bar, the context menu, read-only regions,
// the narrow layout and each palette.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "shell/router.h"
#include "services/editing/editor_palette.h"
#include "services/editing/editor_settings.h"
#include "shot_registry.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// The states in showEditor find their places by searching this text for "rataan", "total",
// "jumlah(nilai", "int total = jumlah", "main", the last "return" and "(rata >= 75)", so an edit
// here must keep those strings. The second printf uses rataan, a name the program never declares.
const char* kSampleC =
    "#include <stdio.h>\n"
    "\n"
    "/* Menghitung jumlah dan rata-rata nilai ujian. */\n"
    "int jumlah(int data[], int n) {\n"
    "    int total = 0;\n"
    "    for (int i = 0; i < n; i++) {\n"
    "        total += data[i];\n"
    "    }\n"
    "    return total;\n"
    "}\n"
    "\n"
    "int main(void) {\n"
    "    int nilai[5] = {80, 75, 92, 68, 88};\n"
    "    int total = jumlah(nilai, 5);\n"
    "    float rata = total / 5.0;\n"
    "    printf(\"Total: %d\\n\", total);\n"
    "    printf(\"Rata-rata: %.2f\\n\", rataan);\n"
    "    if (rata >= 75) {\n"
    "        printf(\"Lulus\\n\");\n"
    "    } else {\n"
    "        printf(\"Belum lulus\\n\");\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

// The palette states are built from the palette list, so a new selectable palette gets its state
// by itself. lightPlus is appended separately, and showEditor matches it separately too.
QStringList editorStates() {
  QStringList s{QStringLiteral("default"), QStringLiteral("diagnostics"), QStringLiteral("completion"),
                QStringLiteral("find"),    QStringLiteral("menu"),        QStringLiteral("locked"),
                QStringLiteral("narrow"),  QStringLiteral("guide")};
  for (const EditorPalette* p : editor_palettes::selectable()) s.append(QStringLiteral("palette:") + p->name);
  s.append(QStringLiteral("palette:") + editor_palettes::lightPlus().name);
  return s;
}

// Lower-cases the name before the lookup, so "C++" gives "cpp". An unknown name gives an empty
// string, which showEditor turns into an error.
QString extensionFor(const QString& lang) {
  static const QHash<QString, QString> ext = {{"c", "c"},          {"cpp", "cpp"},    {"c++", "cpp"},
                                              {"python", "py"},    {"py", "py"},      {"pascal", "pas"},
                                              {"pas", "pas"},      {"dart", "dart"},  {"java", "java"},
                                              {"javascript", "js"}, {"js", "js"},     {"html", "html"}};
  return ext.value(lang.toLower());
}

// A popup window is not part of the window's picture: show a still copy of
// it at its place inside the window.
void pinPopupIntoWindow(QWidget* popup, QMainWindow& window) {
  popup->adjustSize();
  const QPixmap pm = popup->grab();
  // The position is read while the popup is still open, and its global coordinates become
  // coordinates inside the window.
  const QPoint at = window.mapFromGlobal(popup->pos());
  popup->hide();
  auto* still = new QLabel(&window);
  still->setPixmap(pm);
  // A grabbed pixmap is measured in device pixels: at a ratio of 2, a 400x300 pixmap needs a
  // 200x150 label to keep its size on screen.
  still->resize(pm.size() / pm.devicePixelRatio());
  still->move(at);
  still->show();
  still->raise();
}

// The viewport point of a text offset, in code-area coordinates.
QPoint pointOf(TextFileEditor* editor, int offset) {
  // Takes the caret rectangle at the offset and moves 4 px right of its centre, so the point falls
  // on the character after the offset and not on the border between two.
  CodeField* f = editor->codeField();
  QTextCursor c(f->document());
  c.setPosition(offset);
  const QRect r = f->cursorRect(c);
  return f->viewport()->mapTo(editor->codeArea(), r.center() + QPoint(4, 0));
}

// Returns an empty string on success and the error text otherwise. The page is built here, but
// carets, popups and sheets wait for ctx.ready, because they need an editor that is visible and
// laid out.
QString showEditor(qrv::ShotContext& ctx) {
  QString text = QString::fromUtf8(kSampleC);
  QString fileName = QStringLiteral("nilai.c");
  if (!ctx.file.isEmpty()) {
    QFile f(ctx.file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + ctx.file + ": " + f.errorString();
    // Line ends become single characters, so that offsets into text agree with positions in the
    // editor's document, which counts one position per line break.
    text = QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fileName = QFileInfo(ctx.file).fileName();
    if (!ctx.lang.isEmpty()) {
      const QString ext = extensionFor(ctx.lang);
      if (ext.isEmpty()) return QStringLiteral("unknown language ") + ctx.lang;
      // The extension is swapped and the rest of the name kept: "a.b.txt" with "python" becomes
      // "a.b.py". Without --lang the file keeps its own name.
      fileName = QFileInfo(fileName).completeBaseName() + u'.' + ext;
    }
  }
  const QString& state = ctx.state;
  if (state == u"narrow") ctx.window.resize(719, ctx.window.height());

  auto* page = new QWidget;
  page->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* editor = new TextFileEditor(page, &ctx.scope.preferences());
  layout->addWidget(editor);
  editor->setUiLanguage(ctx.scope.locale().languageCode);
  const EditorPalette* palette = ctx.scope.isDark() ? &editor_palettes::darkPlus() : &editor_palettes::lightPlus();
  if (state.startsWith(u"palette:")) {
    // Cuts off the eight characters of "palette:". A name that matches nothing leaves the palette
    // chosen from the light or dark theme.
    const QString name = state.mid(8);
    for (const EditorPalette* p : editor_palettes::selectable())
      if (p->name == name) palette = p;
    if (editor_palettes::lightPlus().name == name) palette = &editor_palettes::lightPlus();
  }
  editor->setPalette(*palette);
  editor->setFileName(fileName);
  editor->setInitialText(text);
  if (state == u"locked") {
    // The first lines up to main's body and the closing lines are the task's template.
    const int bodyStart = text.indexOf(u'{', text.indexOf(QStringLiteral("main"))) + 2;
    // Searching from the end finds main's own return, not the one in jumlah. The second range is
    // added only when it starts after the first one ends, so the two cannot overlap.
    const int tailStart = text.lastIndexOf(QStringLiteral("return"));
    QList<TextRange> ranges{{0, std::max(0, bodyStart)}};
    if (tailStart > bodyStart) ranges.append({tailStart, int(text.size())});
    editor->setLockedRanges(ranges, [ranges](const QString& oldText, const QString& newText) {
      // The template's text stays as it was.
      return newText.startsWith(oldText.left(ranges[0].end));
    });
  }
  ctx.app.router().push(page, QStringLiteral("editor"));
  editor->analyzeNow();
  editor->codeField()->setFocus();

  // The counter is shared because the lambda outlives this function and may be copied; each copy
  // must see the same stage.
  auto stage = std::make_shared<int>(0);
  // Polled until it returns true. Calls before the editor is visible do not count. The first
  // counted call sets the state up and returns false, and the second returns true, except for
  // "guide", which uses the second to pin its sheet and finishes on the third.
  ctx.ready = [&ctx, editor, state, stage]() {
    if (!editor->isVisible() || editor->width() < 100) return false;
    if ((*stage)++ == 0) {
      CodeField* field = editor->codeField();
      const QString& t = editor->text();
      // With no diagnostics to show, this state drops through to the last branch and just places
      // the caret.
      if (state == u"diagnostics" && !editor->diagnostics().isEmpty()) {
        const DartDiagnostic d = editor->diagnostics().first();
        editor->setJumpOffset(d.offset);
        editor->handleHover(pointOf(editor, d.offset + std::max(1, d.length / 2)));
      } else if (state == u"completion") {
        const int at = t.indexOf(QStringLiteral("rataan"));
        // Puts the caret after "rata" inside "rataan", so a half-typed word stands before it. A
        // file without that word gets the caret at its end.
        editor->setJumpOffset(at >= 0 ? at + 4 : int(t.size()));
        field->setFocus();
        editor->updateSuggestions(true);
      } else if (state == u"find") {
        const int at = t.indexOf(QStringLiteral("total"));
        editor->setJumpOffset(at >= 0 ? at + 5 : 0);
        editor->openFind(true);
      } else if (state == u"menu") {
        // The search includes "(nilai" so that it finds the call in main and not the definition of
        // jumlah.
        const int at = t.indexOf(QStringLiteral("jumlah(nilai"));
        editor->setJumpOffset(at >= 0 ? at + 2 : 0);
        editor->openContextMenu(pointOf(editor, at >= 0 ? at + 2 : 0));
        if (QMenu* m = editor->contextMenu()) pinPopupIntoWindow(m, ctx.window);
      } else if (state == u"locked") {
        const int at = t.indexOf(QStringLiteral("int total = jumlah"));
        editor->setJumpOffset(at >= 0 ? at : 0);
      } else if (state == u"guide") {
        editor->findChild<QToolButton*>(QStringLiteral("editorGuide"))->click();
      } else {
        const int at = t.indexOf(QStringLiteral("(rata >= 75)"));
        editor->setJumpOffset(at >= 0 ? at : 0);
      }
      return false;
    }
    // The post-increment above has already made the stage 2 on the second call, so this runs one
    // pass after the click. Raising it again to 3 keeps the block from running twice.
    if (state == u"guide" && *stage == 2) {
      // The sheet is a window of its own: pin a still of it into the picture.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"guideSheet" && w->isVisible()) {
          const QPixmap pm = w->grab();
          const QPoint at = ctx.window.mapFromGlobal(w->pos());
          w->hide();
          // The shade is created before the label because later siblings are stacked above earlier
          // ones; the other order would dim the sheet's picture.
          auto* shade = new QWidget(&ctx.window);
          shade->setStyleSheet(QStringLiteral("background:rgba(0,0,0,90);"));
          shade->setGeometry(ctx.window.rect());
          shade->show();
          auto* still = new QLabel(&ctx.window);
          still->setPixmap(pm);
          still->resize(pm.size() / pm.devicePixelRatio());
          still->move(at);
          still->show();
        }
      }
      ++*stage;
      return false;
    }
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("editor"),
                QStringLiteral("the code editor on a sample C program (--file F --lang L: another file)"),
                editorStates, showEditor, true);
