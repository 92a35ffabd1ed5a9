/*
 * Builds the phone screen's side drawer and its small sheets and dialogs. The drawer is a child
 * frame over the page with a veil of its own; its rows come from a list of entries, and a press
 * closes the drawer before the row's action runs. The dialogs built here open without a nested
 * event loop: the function returns the dialog at once and an answer arrives later through a
 * callback. In the edge, recent-files and choice dialogs the handlers share one flag, so that a
 * button press and a rejection cannot both answer.
 */
#include "pages/mobile/mobile_menus.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "controllers/app_version.h"
#include "pages/mobile/mobile_sheets.h"
#include "painters/icons.h"
#include "shell/app_theme.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/dialog_frame.h"
#include "widgets/paint_helpers.h"
#include "widgets/text_input_dialog.h"

namespace {

// Indonesian first, then English, both read as UTF-8.
QString pick(bool en, const char* id, const char* english) { return QString::fromUtf8(en ? english : id); }

// Draws the logo into a pixmap of twice the size with a pixel ratio of 2, so it stays sharp on
// dense screens. A size of 48 gives 96 by 96 pixels, while the painting still uses coordinates
// from 0 to 48.
QLabel* logoLabel(QWidget* parent, int size, bool round) {
  QPixmap pm(QSize(size, size) * 2);
  pm.setDevicePixelRatio(2);
  // A new pixmap's content is undefined until it is filled.
  pm.fill(Qt::transparent);
  {
    // The block around the painter ends it before the pixmap is given to the label.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The clip stays set for the logo below, so its corners are cut to the circle as well; the
    // white fill is the ground behind it.
    if (round) {
      QPainterPath clip;
      clip.addEllipse(QRectF(0, 0, size, size));
      p.setClipPath(clip);
      p.fillRect(QRectF(0, 0, size, size), Qt::white);
    }
    paintAppLogo(p, QRectF(0, 0, size, size), 2);
  }
  auto* l = new QLabel(parent);
  l->setPixmap(pm);
  l->setFixedSize(size, size);
  return l;
}

// The veil behind the drawer: dims the screen, a press closes the drawer.
class DrawerVeil : public QWidget {
 public:
  // Unlike a veil that only dims, this one takes the mouse. pressed must cope with the drawer
  // being gone, since the veil is the page's child and not the drawer's.
  DrawerVeil(QWidget* page, std::function<void()> pressed) : QWidget(page), pressed_(std::move(pressed)) {
    setObjectName(QStringLiteral("mobileDrawerVeil"));
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
  // The base class is not called, because it would ignore the press and pass it on to the page
  // beneath.
  void mousePressEvent(QMouseEvent*) override {
    if (pressed_) pressed_();
  }

 private:
  std::function<void()> pressed_;
};

}  // namespace

// ---- drawer ------------------------------------------------------------------------------------------

int MobileDrawer::widthFor(int pageWidth) { return std::min(304, int(pageWidth * 0.85)); }

// Builds the rows, places the drawer, shows it and gives it the focus, so creating one is enough
// to open it. page must not be null: it carries the drawer, the veil and the event filter.
MobileDrawer::MobileDrawer(QWidget* page, const QList<MobileMenuEntry>& entries) : QFrame(page) {
  setObjectName(QStringLiteral("mobileDrawer"));
  // close() deletes the drawer, so code that keeps a pointer to it needs a guarded one, like self
  // below.
  setAttribute(Qt::WA_DeleteOnClose);
  QPointer<MobileDrawer> self(this);
  veil_ = new DrawerVeil(page, [self] {
    if (self) self->closeDrawer();
  });
  // The rows' ground is white in both themes, like their texts' colours (the
  // theme's dark ground under them left the titles unreadable).
  setStyleSheet(QStringLiteral("QFrame#mobileDrawer, QWidget#mobileDrawerBody{background:white;}"
                               "QPushButton{border:none;text-align:left;padding:6px 16px;background:transparent;"
                               "min-height:44px;}"
                               "QPushButton:focus{background:#FFF8E1;}QPushButton:hover{background:#F1F8F7;}"
                               "QPushButton[selected=\"true\"]{background:#E0F2F1;}"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* header = new QFrame(this);
  header->setObjectName(QStringLiteral("mobileDrawerHeader"));
  header->setStyleSheet(QStringLiteral("QFrame#mobileDrawerHeader{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                                       "stop:0 #00897B, stop:1 #004D40);}"));
  header->setMinimumHeight(140);
  auto* hl = new QVBoxLayout(header);
  hl->setContentsMargins(16, 24, 16, 16);
  hl->addWidget(logoLabel(header, 48, true));
  auto* name = new QLabel(QStringLiteral("Quorvane"), header);
  name->setFont(AppTheme::font(24, QFont::Bold));
  name->setStyleSheet(QStringLiteral("color:white;"));
  hl->addWidget(name);
  col->addWidget(header);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  body->setObjectName(QStringLiteral("mobileDrawerBody"));
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(0, 8, 0, 8);
  bl->setSpacing(0);
  QPushButton* first = nullptr;
  for (const MobileMenuEntry& e : entries) {
    // An entry without an action gets no row, and its divider is left out with it.
    if (!e.action) continue;
    if (e.dividerBefore) {
      auto* line = new QFrame(body);
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
      bl->addWidget(line);
    }
    auto* b = new QPushButton(body);
    b->setObjectName(e.name);
    // The sheet's [selected="true"] rule matches this dynamic property. It is set before the
    // button is first polished, so no repolish is needed.
    b->setProperty("selected", e.selected);
    b->setAccessibleName(e.title);
    b->setMinimumHeight(e.subtitle.isEmpty() ? 44 : 56);
    // Long titles wrap to a second line and need more height; the button's own sheet wins over the
    // drawer's 44px. The lesson plan title, with 38 characters, is such a case.
    if (e.title.size() > 30) b->setStyleSheet(QStringLiteral("QPushButton{min-height:64px;}"));
    auto* rl = new QVBoxLayout(b);
    rl->setContentsMargins(16, 6, 16, 6);
    rl->setSpacing(1);
    auto* t = new QLabel(e.title, b);
    t->setWordWrap(true);
    t->setFont(AppTheme::font(14, e.selected ? QFont::Bold : QFont::Normal));
    t->setStyleSheet(e.selected ? QStringLiteral("color:#00695C;") : QStringLiteral("color:#263238;"));
    // Presses on the text go to the button beneath, so the whole row works as one target.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    rl->addWidget(t);
    if (!e.subtitle.isEmpty()) {
      auto* s = new QLabel(e.subtitle, b);
      s->setFont(AppTheme::font(11));
      s->setStyleSheet(QStringLiteral("color:#78909C;"));
      s->setAttribute(Qt::WA_TransparentForMouseEvents);
      rl->addWidget(s);
    }
    // Copied, because the entry belongs to the caller's list, which may be gone when the row is
    // pressed.
    const std::function<void()> action = e.action;
    connect(b, &QPushButton::clicked, this, [self, action] {
      // Closing first gives the focus back to the page, and the action may then move it on. The
      // drawer is deleted later from the event loop, so this handler and its captures live until
      // the action returns.
      if (self) self->closeDrawer();
      action();
    });
    bl->addWidget(b);
    if (!first) first = b;
  }
  bl->addStretch(1);
  scroll->setWidget(body);
  col->addWidget(scroll, 1);
  // The drawer is a plain child without a layout in the page, so it has to watch the page's size
  // itself.
  page->installEventFilter(this);
  place();
  // The order sets the stacking: the veil rises over the page, then the drawer over the veil. The
  // other way round, the veil would cover the rows and take their presses.
  veil_->show();
  veil_->raise();
  show();
  raise();
  // Comes after show(), as a hidden widget cannot take the focus. first is null when no entry had
  // an action.
  if (first) first->setFocus();
}

// Null for an unknown name and for an entry that got no row.
QPushButton* MobileDrawer::row(const QString& name) const { return findChild<QPushButton*>(name); }

// The veil covers the whole page and the drawer its left part at full height. A page 330 wide
// gives a drawer of 280 (280.5 cut down); 400 would give 340 and is held at 304.
void MobileDrawer::place() {
  QWidget* page = parentWidget();
  veil_->setGeometry(page->rect());
  setGeometry(0, 0, widthFor(page->width()), page->height());
}

bool MobileDrawer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

void MobileDrawer::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    closeDrawer();
    return;
  }
  // A push button outside a dialog is not auto-default and lets Enter pass to its parent, so the
  // press is made here.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
      b->click();
      return;
    }
  }
  if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
    // Down moves like Tab and Up like Shift+Tab.
    focusNextPrevChild(e->key() == Qt::Key_Down);
    return;
  }
  QFrame::keyPressEvent(e);
}

void MobileDrawer::closeDrawer() {
  // The call may come from the veil's own press handler, so the veil must not be deleted on the
  // spot. The null set after it keeps a second call from touching the old veil.
  if (veil_) veil_->deleteLater();
  veil_ = nullptr;
  // Done before close(), so that the focus lands on the page and not on whatever Qt picks when the
  // focused row is hidden.
  if (parentWidget()) parentWidget()->setFocus();
  close();
}

// Order here is order on screen, and the names are what row() looks up. An unset callback makes
// its row disappear, because the drawer skips entries without an action.
QList<MobileMenuEntry> mobileDrawerEntries(std::function<void()> learning, std::function<void()> quiz,
                                           std::function<void()> phaseQuiz, std::function<void()> lessonPlan,
                                           std::function<void()> sumatif, std::function<void()> progress,
                                           std::function<void()> teacher, std::function<void()> shortcuts,
                                           std::function<void()> manual) {
  // The canvas is the screen already shown, so its action does nothing but is still set; an empty
  // function would drop the row. Pressing it just closes the drawer.
  return {
      {"drawerCanvas", "Canvas Editor", "Buat dan edit flowchart", [] {}, true},
      {"drawerLearning", "Modul Belajar", "Materi logika interaktif", learning},
      {"drawerQuiz", "Kuis Interaktif", "Uji pemahaman logika", quiz},
      {"drawerPhaseQuiz", "Ulangan Harian", "Kuis per fase — token dari guru", phaseQuiz},
      {"drawerLessonPlan", "RPP · Rencana Pelaksanaan Pembelajaran", "Perangkat ajar guru", lessonPlan},
      {"drawerSumatif", "Tes Sumatif", "Penilaian akhir rapor", sumatif},
      {"drawerProgress", "Progress Belajar", "Pantau perkembangan", progress},
      {"drawerTeacher", "Panel Guru & Notifikasi", "Notifikasi, kelas & mode guru", teacher},
      {"drawerShortcuts", "Pintasan Keyboard", "", shortcuts, false, true},
      {"drawerManual", "Manual", "", manual},
  };
}

// ---- "Pro" sheet ------------------------------------------------------------------------------------------

QDialog* showMobileProSheet(QWidget* page, bool en, std::function<void()> tutorial, std::function<void()> manual,
                            std::function<void()> challenge, std::function<void()> phaseQuiz,
                            std::function<void()> gamification) {
  // Shows the rows whose callback is set and returns the sheet while it is still open.
  QDialog* d = openMobileSheet(page, QStringLiteral("mobileProSheet"), 0.7, false);
  d->setStyleSheet(QStringLiteral("QDialog#mobileProSheet{background:#1E1E2E;border-top-left-radius:16px;"
                                  "border-top-right-radius:16px;}"
                                  "QPushButton{color:white;background:transparent;border:none;text-align:left;"
                                  "padding:12px 20px;font-size:15px;}"
                                  "QPushButton:focus{background:#2E3A59;}QPushButton:hover{background:#29293D;}"));
  // The rows go straight into the sheet's own layout, which has to be a QVBoxLayout for this cast
  // to hold.
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  col->setContentsMargins(0, 8, 0, 16);
  col->setSpacing(0);
  auto* grab = new QFrame(d);
  grab->setFixedSize(60, 4);
  grab->setStyleSheet(QStringLiteral("background:#757575;border-radius:2px;"));
  col->addWidget(grab, 0, Qt::AlignHCenter);
  col->addSpacing(8);
  const struct {
    const char* name;
    QString title;
    Icon icon;
    std::function<void()> action;
  } rows[] = {
      {"proTutorial", QStringLiteral("Tutorial"), Icon::lightbulb, tutorial},
      {"proManual", QStringLiteral("Manual"), Icon::book, manual},
      {"proChallenge", pick(en, "Tantangan", "Challenge"), Icon::flag, challenge},
      {"proPhaseQuiz", pick(en, "Ulangan Harian", "Daily Review"), Icon::quiz, phaseQuiz},
      {"proGamification", pick(en, "Gamifikasi", "Gamification"), Icon::trophy, gamification},
  };
  QPushButton* first = nullptr;
  for (const auto& r : rows) {
    if (!r.action) continue;
    // The leading spaces make the gap between icon and title.
    auto* b = new QPushButton(QStringLiteral("   ") + r.title, d);
    b->setObjectName(QString::fromLatin1(r.name));
    b->setIcon(QIcon(iconPixmap(r.icon, Qt::white, 20)));
    // Lets Enter press the row that has the focus.
    b->setAutoDefault(true);
    const std::function<void()> action = r.action;
    // The press only runs the action; the sheet stays open unless the action or the holder of the
    // returned dialog closes it.
    QObject::connect(b, &QPushButton::clicked, d, [action] { action(); });
    col->addWidget(b);
    if (!first) first = b;
  }
  // The number of rows varies, so the sheet is sized once they are all in and placed after that.
  // The 0.7 and false repeat the values given to openMobileSheet and should change together with
  // them.
  d->adjustSize();
  placeMobileSheet(d, 0.7, false);
  d->show();
  d->activateWindow();
  if (first) first->setFocus();
  return d;
}

// ---- shortcuts and About ------------------------------------------------------------------------------------

QDialog* showMobileShortcuts(QWidget* page) {
  // Left unset here: dialogFrame fills it in with the column that takes the content, so nothing
  // may be added before that call.
  QVBoxLayout* col;
  QDialog* d = dialogFrame(page->window(), false, QStringLiteral("⌨  Pintasan Keyboard"), col);
  d->setObjectName(QStringLiteral("mobileShortcuts"));
  auto* scroll = new QScrollArea(d);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(6);
  // Text for the reader only; the keys are not bound here, so a changed shortcut needs its row
  // changed by hand.
  const std::pair<const char*, const char*> rows[] = {
      {"Ctrl+Z", "Undo"},
      {"Ctrl+Y / Ctrl+Shift+Z", "Redo"},
      {"Ctrl+C", "Salin node terpilih"},
      {"Ctrl+V", "Tempel node"},
      {"Ctrl+D", "Duplikat node"},
      {"Del / Backspace", "Hapus node terpilih"},
      {"Shift + Klik", "Multi-select node"},
      {"Scroll", "Zoom in/out"},
      {"Right-click + Drag", "Pan canvas"},
      {"Double-tap edge", "Edit label edge"},
  };
  for (const auto& [keys, what] : rows) {
    auto* row = new QHBoxLayout;
    auto* k = new QLabel(QString::fromUtf8(keys), body);
    // A fixed-width face for the key names; where this family is not installed, Qt takes a
    // substitute.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(12);
    mono.setBold(true);
    k->setFont(mono);
    k->setStyleSheet(QStringLiteral("background:#EEEEEE;border-radius:4px;padding:3px 6px;color:#263238;"));
    auto* t = new QLabel(QString::fromUtf8(what), body);
    t->setStyleSheet(QStringLiteral("color:#37474F;"));
    row->addWidget(k);
    row->addWidget(t, 1);
    bl->addLayout(row);
  }
  auto* line = new QFrame(body);
  line->setFrameShape(QFrame::HLine);
  bl->addWidget(line);
  auto* tip = new QLabel(QStringLiteral("Tips: Buka Drawer (geser dari kiri) untuk akses Modul Belajar, Kuis, dan "
                                        "Progress Tracker."),
                         body);
  tip->setWordWrap(true);
  tip->setFont(AppTheme::font(11));
  tip->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
  bl->addWidget(tip);
  scroll->setWidget(body);
  // A scroll area does not ask for the full height of its content, so this minimum keeps a
  // readable part of the list open and the rest scrolls.
  scroll->setMinimumSize(300, 340);
  col->addWidget(scroll, 1);
  QPushButton* close = dialogButton(d, false, {QStringLiteral("Tutup"), DialogButton::Role::accent});
  close->setObjectName(QStringLiteral("mobileShortcutsClose"));
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, d, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  col->addLayout(buttons);
  // open() shows the dialog as window-modal and returns at once, unlike exec(), so the lines below
  // run while it is on screen.
  d->open();
  close->setFocus();
  keepMobileSheetLight(d);
  return d;
}

QDialog* showMobileAbout(QWidget* page) {
  QVBoxLayout* col;
  QDialog* d = dialogFrame(page->window(), false, QStringLiteral("Quorvane"), col);
  d->setObjectName(QStringLiteral("mobileAbout"));
  d->setMaximumHeight(280);
  // The heading is the logo followed by the name.
  auto* row = new QHBoxLayout;
  row->addWidget(logoLabel(d, 32, false));
  auto* version = new QLabel(QStringLiteral("Quorvane ") + appEdition(), d);
  version->setObjectName(QStringLiteral("mobileAboutVersion"));
  version->setFont(AppTheme::font(12, QFont::Bold));
  row->addWidget(version, 1);
  col->addLayout(row);
  QPushButton* ok = dialogButton(d, false, {QStringLiteral("OK"), DialogButton::Role::accent});
  ok->setObjectName(QStringLiteral("mobileAboutOk"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  col->addLayout(buttons);
  d->open();
  // With the focus on the default button, Enter closes the dialog straight away.
  ok->setFocus();
  keepMobileSheetLight(d);
  return d;
}

// ---- dialogs of the controllers ----------------------------------------------------------------------------------

QDialog* showMobileEdgeDialog(QWidget* page, bool en, const Edge& edge,
                              std::function<void(MobileEdgeAction, QString)> done) {
  // Asks for an edge's label or for another action on the edge. done is called once, after the
  // dialog has closed, with the action and the text.
  QVBoxLayout* col;
  QDialog* d = dialogFrame(page->window(), false, QStringLiteral("Edit Label"), col);
  d->setObjectName(QStringLiteral("mobileEdgeDialog"));
  auto* label = new QLabel(QStringLiteral("Label edge (mis. ya / tidak)"), d);
  col->addWidget(label);
  auto* field = new AutoCloseTextField(1, d);
  field->setObjectName(QStringLiteral("mobileEdgeLabel"));
  field->setPlaceholderText(QStringLiteral("Kosongkan untuk hapus label"));
  // An edge without a label starts with an empty field.
  field->setText(edge.label.value_or(QString()));
  field->setMinimumWidth(300);
  col->addWidget(field);
  // The handlers are copied into several connections; through the shared pointer all the copies
  // see the same flag.
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(MobileEdgeAction, QString)>>(std::move(done));
  // Sets the flag, reads the text while the field surely exists, closes the dialog and only then
  // calls back, so that done may open another dialog.
  auto answer = [d, answered, shared, field](MobileEdgeAction a) {
    if (*answered) return;
    *answered = true;
    const QString text = field->text();
    d->accept();
    (*shared)(a, text);
  };
  auto* buttons = new QHBoxLayout;
  // Cancel is answered like the others here, so it carries the field's current text along; callers
  // should go by the action and not by the text.
  const struct {
    const char* name;
    QString text;
    DialogButton::Role role;
    MobileEdgeAction action;
  } specs[] = {
      {"edgeDialogCancel", pick(en, "Batal", "Cancel"), DialogButton::Role::plain, MobileEdgeAction::cancel},
      {"edgeDialogReverse", QStringLiteral("Balik arah"), DialogButton::Role::plain, MobileEdgeAction::reverse},
      {"edgeDialogDelete", QStringLiteral("Hapus"), DialogButton::Role::destructive, MobileEdgeAction::remove},
      {"edgeDialogSave", QStringLiteral("Simpan"), DialogButton::Role::raised, MobileEdgeAction::save},
  };
  for (const auto& s : specs) {
    QPushButton* b = dialogButton(d, false, {s.text, s.role});
    b->setObjectName(QString::fromLatin1(s.name));
    const MobileEdgeAction a = s.action;
    QObject::connect(b, &QPushButton::clicked, d, [answer, a] { answer(a); });
    // Makes Enter save when no other button has the focus.
    if (a == MobileEdgeAction::save) b->setDefault(true);
    buttons->addWidget(b);
  }
  col->addLayout(buttons);
  // Reached by Escape or by closing the window, with an empty text. accept() emits accepted and
  // not rejected, so the buttons do not come through here.
  QObject::connect(d, &QDialog::rejected, d, [answered, shared] {
    if (*answered) return;
    *answered = true;
    (*shared)(MobileEdgeAction::cancel, QString());
  });
  // One Enter in a QLineEdit both emits returnPressed and goes on to the dialog, whose default
  // button is Save too. The flag in answer makes that a single answer. The test covers a field
  // that has no line edit.
  if (field->lineEdit())
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, d, [answer] { answer(MobileEdgeAction::save); });
  d->open();
  field->editor()->setFocus();
  keepMobileSheetLight(d);
  return d;
}

QDialog* showMobileRecentFiles(QWidget* page, const QStringList& paths,
                               std::function<void(std::optional<QString>)> done) {
  // Lists the paths in the order given, one row each. done gets the chosen path, or none when the
  // dialog is dismissed; with no paths only the close button is left.
  QVBoxLayout* col;
  QDialog* d = dialogFrame(page->window(), false, QStringLiteral("File Terbaru"), col);
  d->setObjectName(QStringLiteral("mobileRecentFiles"));
  d->setFixedWidth(320);
  auto shared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
  auto answered = std::make_shared<bool>(false);
  for (const QString& path : paths) {
    auto* b = new QPushButton(d);
    b->setObjectName(QStringLiteral("recentRow"));
    b->setAutoDefault(true);
    b->setMinimumHeight(48);
    // A plain row: the application's filled button look put dark names on teal.
    b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;padding:4px;border-radius:6px;"
                                    "background:transparent;}"
                                    "QPushButton:hover{background:#E0F2F1;}QPushButton:focus{background:#FFF8E1;}"));
    auto* l = new QVBoxLayout(b);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(0);
    // Takes what follows the last slash: "docs/flow.quorvane" has it at 4, so the name starts at
    // 5. Without a slash the index is -1 and the whole path is shown.
    auto* name = new QLabel(path.mid(path.lastIndexOf(u'/') + 1), b);
    name->setFont(AppTheme::font(13, QFont::DemiBold));
    name->setStyleSheet(QStringLiteral("color:#263238;"));
    auto* full = new QLabel(path, b);
    full->setFont(AppTheme::font(10));
    full->setStyleSheet(QStringLiteral("color:#90A4AE;"));
    // Measured after setFont, as the metrics must be those of the small font. Cutting in the
    // middle keeps the start of the path and the file's name, and 280 fits the fixed width of 320.
    full->setText(full->fontMetrics().elidedText(path, Qt::ElideMiddle, 280));
    for (QLabel* x : {name, full}) x->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(name);
    l->addWidget(full);
    // The path is captured by value, as the caller's list need not outlive this function.
    QObject::connect(b, &QPushButton::clicked, d, [d, shared, answered, path] {
      *answered = true;
      d->accept();
      (*shared)(path);
    });
    col->addWidget(b);
  }
  QPushButton* close = dialogButton(d, false, {QStringLiteral("Tutup"), DialogButton::Role::plain});
  close->setObjectName(QStringLiteral("recentClose"));
  QObject::connect(close, &QPushButton::clicked, d, &QDialog::reject);
  // The close button and Escape both end here. The flag is already set when a row was chosen.
  QObject::connect(d, &QDialog::rejected, d, [shared, answered] {
    if (!*answered) (*shared)(std::nullopt);
    *answered = true;
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  col->addLayout(buttons);
  d->open();
  // The rows share one object name, and findChild returns the first of them, or null when the list
  // is empty.
  if (auto* first = d->findChild<QPushButton*>(QStringLiteral("recentRow"))) first->setFocus();
  keepMobileSheetLight(d);
  return d;
}

QDialog* showMobileChoice(QWidget* page, const QString& title, const QString& text, const QStringList& buttons,
                          std::function<void(std::optional<int>)> done) {
  // Shows a question with any number of buttons. done gets the index of the pressed button in the
  // given list, or none when the dialog is dismissed.
  QVBoxLayout* col;
  QDialog* d = dialogFrame(page->window(), false, title, col);
  d->setObjectName(QStringLiteral("mobileChoice"));
  auto* t = new QLabel(text, d);
  t->setObjectName(QStringLiteral("mobileChoiceText"));
  t->setWordWrap(true);
  t->setMinimumWidth(280);
  col->addWidget(t);
  auto shared = std::make_shared<std::function<void(std::optional<int>)>>(std::move(done));
  auto answered = std::make_shared<bool>(false);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (int i = 0; i < buttons.size(); ++i) {
    // The last button is the main one: it is the default and is drawn raised. For "Batal",
    // "Buang", "Simpan" the looks are plain, destructive and raised, and the answers 0, 1 and 2.
    const bool main = i == buttons.size() - 1;
    // Goes by the exact text, so a caller who wants the warning look must pass this very word. It
    // outranks the raised look, but a last button of that name is still the default.
    const bool destructive = buttons[i] == u"Buang";
    QPushButton* b = dialogButton(
        d, false,
        {buttons[i], destructive ? DialogButton::Role::destructive : main ? DialogButton::Role::raised : DialogButton::Role::plain});
    b->setObjectName(QStringLiteral("mobileChoice%1").arg(i));
    if (main) b->setDefault(true);
    // i is captured by value; by reference, it would be gone by the time a button is pressed.
    QObject::connect(b, &QPushButton::clicked, d, [d, shared, answered, i] {
      *answered = true;
      d->accept();
      (*shared)(i);
    });
    row->addWidget(b);
  }
  col->addLayout(row);
  // Escape and closing the window count as no choice, which is kept apart from index 0.
  QObject::connect(d, &QDialog::rejected, d, [shared, answered] {
    if (!*answered) (*shared)(std::nullopt);
    *answered = true;
  });
  d->open();
  keepMobileSheetLight(d);
  return d;
}

QDialog* showMobileAskText(QWidget* page, bool en, const QString& title, const QString& label, const QString& initial,
                           std::function<void(std::optional<QString>)> done) {
  // Fills in a request for askText, which builds the dialog and takes over done.
  TextRequest r;
  r.title = title;
  r.prompt = label;
  r.initial = initial;
  // The title decides the button's text: one that starts with "Simpan" or "Save" gets the word for
  // saving, another gets "OK". Both words are tried whatever en says, so "Simpan sebagai" with en
  // set gives "Save". The test is case-sensitive.
  r.okText = title.startsWith(QStringLiteral("Simpan")) || title.startsWith(QStringLiteral("Save"))
                 ? pick(en, "Simpan", "Save")
                 : QStringLiteral("OK");
  r.cancelText = pick(en, "Batal", "Cancel");
  r.dark = false;
  r.name = QStringLiteral("mobileAskText");
  r.parts = QStringLiteral("mobileAskText");
  QDialog* d = askText(page->window(), r, std::move(done));
  keepMobileSheetLight(d);
  return d;
}
