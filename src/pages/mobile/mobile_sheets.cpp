/*
 * Builds the phone screen's bottom-anchored sheets for generated code and run results, plus two
 * small dialogs for the run delay and for opening the code editor. Code flows one way: a language
 * chip or the reload button calls MobileCodeController, then a refresh reads shownCode() back and
 * hands it to MobileCodeBody only when the text differs. The sheets are frameless, non-modal
 * dialogs that delete themselves on close, while an application-wide event filter holds the window
 * beneath. They keep references to the editor state and the code controller, so both must outlive
 * them.
 */
#include "pages/mobile/mobile_sheets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_code_text.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "pages/mobile/mobile_widgets.h"
#include "painters/icons.h"
#include "services/runners/console_style.h"
#include "shell/app_theme.h"
#include "widgets/console_legend.h"
#include "widgets/mono_font.h"

namespace {

// Size 12 at 1.6 gives 19.2 per line. The number column has a smaller font, so both documents need
// this one pitch to keep a number level with its code line.
constexpr double kCodePitch = 12 * 1.6;

QColor tokenColor(MobileTokenClass c) {
  switch (c) {
    case MobileTokenClass::keyword: return QColor(0xFF64B5F6);
    case MobileTokenClass::string: return QColor(0xFFFFA726);
    case MobileTokenClass::comment: return QColor(0xFF81C784);
    case MobileTokenClass::number: return QColor(0xFFCE93D8);
    case MobileTokenClass::capitalised: return QColor(0xFF4DB6AC);
    case MobileTokenClass::base: break;
  }
  return QColor(0xFFE6EDF3);
}

// Every block of the document at one fixed line pitch.
void setPitch(QTextEdit* edit, double pitch) {
  QTextCursor c(edit->document());
  c.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setLineHeight(pitch, QTextBlockFormat::FixedHeight);
  // Merging changes the line height alone, so the right alignment given to the line numbers
  // beforehand survives. It reaches only blocks that exist now, which is why setCode() calls this
  // after filling a document.
  c.mergeBlockFormat(f);
}

// Shared base of the two code columns: unwrapped, so that one source line stays one block on one
// row, and with the same document margin, so that their first lines start level.
QTextEdit* plainView(QWidget* parent) {
  auto* t = new QTextEdit(parent);
  t->setReadOnly(true);
  t->setFrameShape(QFrame::NoFrame);
  t->setLineWrapMode(QTextEdit::NoWrap);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  t->document()->setDocumentMargin(6);
  return t;
}

QPushButton* pillButton(const QString& text, QWidget* parent, bool dark) {
  auto* b = new QPushButton(text, parent);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(dark ? QStringLiteral("QPushButton{background:#2E3A59;color:white;border:none;border-radius:16px;"
                                         "padding:6px 14px;font-weight:600;}"
                                         "QPushButton:focus{border:2px solid #FFB300;}"
                                         "QPushButton:pressed{background:#3D4B72;}")
                        : QStringLiteral("QPushButton{background:#E0F2F1;color:#00695C;border:none;border-radius:16px;"
                                         "padding:6px 14px;font-weight:600;}"
                                         "QPushButton:focus{border:2px solid #FFB300;}"));
  return b;
}

}  // namespace

// ---- the code body -------------------------------------------------------------------------------------

MobileCodeBody::MobileCodeBody(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  numbers_ = plainView(this);
  numbers_->setObjectName(QStringLiteral("codeLineNumbers"));
  numbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  numbers_->setTextInteractionFlags(Qt::NoTextInteraction);
  numbers_->setFocusPolicy(Qt::NoFocus);
  numbers_->setFixedWidth(34);
  numbers_->setStyleSheet(QStringLiteral("QTextEdit{background:transparent;color:rgba(255,255,255,0.38);}"));
  auto* rule = new QFrame(this);
  rule->setFixedWidth(1);
  rule->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.14);"));
  text_ = plainView(this);
  text_->setObjectName(QStringLiteral("codeText"));
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setStyleSheet(QStringLiteral(
      "QTextEdit{background:transparent;color:#E6EDF3;}"
      "QScrollBar{background:transparent;border:none;width:8px;height:8px;}"
      "QScrollBar::handle{background:rgba(255,255,255,0.22);border-radius:4px;min-width:24px;min-height:24px;}"
      "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
      "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}"));
  text_->setFont(monoFont(12));
  row->addWidget(numbers_);
  row->addSpacing(12);
  row->addWidget(rule);
  row->addSpacing(12);
  row->addWidget(text_, 1);
  empty_ = new QLabel(QStringLiteral("Buat flowchart untuk generate kode"), this);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setStyleSheet(QStringLiteral("color:rgba(255,255,255,0.6);"));
  empty_->hide();
  // The numbers follow the code's scrolling.
  connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, numbers_->verticalScrollBar(), &QScrollBar::setValue);
}

// Replaces both columns. Empty code hides them, shows the hint and returns early, leaving the old
// documents in place but hidden. Otherwise the numbers are rebuilt from the count of line breaks,
// the code is inserted span by span with its colours, and the scroll position is put back.
void MobileCodeBody::setCode(const QString& code, TargetLang lang) {
  code_ = code;
  const bool none = code.isEmpty();
  numbers_->setVisible(!none);
  text_->setVisible(!none);
  empty_->setVisible(none);
  if (none) {
    empty_->setGeometry(rect());
    empty_->raise();
    return;
  }
  // Read before doc->clear(), which empties the document and with it the scroll range; the value
  // goes back at the end, capped to the new range by the scroll bar.
  const int scroll = text_->verticalScrollBar()->value();
  // Line breaks plus one: two lines joined by one break give 2 numbers, and a closing break counts
  // as an empty last line, just as the text column shows it.
  const int lineCount = int(code.count(u'\n')) + 1;
  QStringList numbers;
  for (int i = 1; i <= lineCount; ++i) numbers << QString::number(i);
  numbers_->setPlainText(numbers.join(u'\n'));
  numbers_->setFont(monoFont(11));
  numbers_->setAlignment(Qt::AlignRight);
  {
    QTextCursor c(numbers_->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignRight);
    c.mergeBlockFormat(f);
  }
  setPitch(numbers_, kCodePitch);

  QTextDocument* doc = text_->document();
  doc->clear();
  QTextCursor cursor(doc);
  QTextCharFormat base;
  base.setFont(monoFont(12));
  // Text comes only from the spans, so they have to cover the code without gaps or overlaps for
  // the column to match the source and its numbers.
  for (const MobileCodeSpan& s : mobileSyntaxSpans(code, lang)) {
    QTextCharFormat f = base;
    f.setForeground(tokenColor(s.cls));
    if (s.cls == MobileTokenClass::keyword) f.setFontWeight(QFont::Bold);
    // A token may hold line breaks (a block comment, a text across lines).
    const QStringList parts = code.mid(s.start, s.length).split(u'\n');
    // The first part continues the current block and each later part opens a new one. A comment
    // over three lines splits into 3 parts and makes 2 new blocks; an empty later part still opens
    // its block, so blank lines are kept.
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) cursor.insertBlock();
      if (!parts[i].isEmpty()) cursor.insertText(parts[i], f);
    }
  }
  setPitch(text_, kCodePitch);
  text_->verticalScrollBar()->setValue(scroll);
}

// ---- language chips ------------------------------------------------------------------------------------------

MobileLanguageChips::MobileLanguageChips(bool small, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(small ? 4 : 6);
  // Chips are made in the order of mobileCodeLanguages(), and setSelected() pairs them with that
  // list by index, so the list must keep its order and length while the chips live.
  for (TargetLang lang : mobileCodeLanguages()) {
    auto* chip = new QPushButton(targetLangLabel(lang), this);
    chip->setObjectName(QStringLiteral("chip_") + targetLangName(lang));
    chip->setCheckable(true);
    chip->setAutoDefault(false);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton{background:rgba(255,255,255,0.08);color:#CFD8DC;border:1px solid "
                                       "rgba(255,255,255,0.18);border-radius:%1px;padding:%2;font-size:%3px;}"
                                       "QPushButton:checked{background:#00897B;color:white;border-color:#4DB6AC;}"
                                       "QPushButton:focus{border:2px solid #FFB300;}")
                            .arg(small ? 12 : 15)
                            .arg(small ? QStringLiteral("3px 8px") : QStringLiteral("6px 12px"))
                            .arg(small ? 11 : 13));
    connect(chip, &QPushButton::clicked, this, [this, lang] { Q_EMIT chosen(lang); });
    chips_ << chip;
    row->addWidget(chip);
  }
  row->addStretch(1);
}

// The chips are checkable but in no exclusive group, so pressing the selected one unchecks it.
// Owners therefore call this after a choice; it checks the chip of the current language and
// unchecks the rest.
void MobileLanguageChips::setSelected(TargetLang lang) {
  const QList<TargetLang>& langs = mobileCodeLanguages();
  for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(langs[i] == lang);
}

// ---- the source tab -----------------------------------------------------------------------------------------------

MobileSourceTab::MobileSourceTab(MobileEditorState& state, MobileCodeController& code, QWidget* parent)
    : QWidget(parent), state_(state), code_(code) {
  setObjectName(QStringLiteral("sourceTab"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#sourceTab{background:#1E1E2E;}"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(10, 8, 10, 8);
  col->setSpacing(6);
  auto* top = new QHBoxLayout;
  chips_ = new MobileLanguageChips(true, this);
  top->addWidget(chips_, 1);
  reload_ = new MobileIconButton(Icon::refresh, QString(), this);
  reload_->setObjectName(QStringLiteral("sourceReload"));
  auto* copy = new MobileIconButton(Icon::copy, QStringLiteral("Copy kode"), this);
  copy->setObjectName(QStringLiteral("sourceCopy"));
  auto* open = new MobileIconButton(Icon::openInNew,
                                    state.english ? QStringLiteral("Open Editor") : QStringLiteral("Buka Editor"), this);
  open->setObjectName(QStringLiteral("sourceOpenEditor"));
  for (MobileIconButton* b : {reload_, copy, open}) {
    b->setDiameter(34);
    b->setColor(QColor(0xFFCFD8DC));
    top->addWidget(b);
  }
  col->addLayout(top);
  body_ = new MobileCodeBody(this);
  body_->setObjectName(QStringLiteral("sim-source-preview"));
  col->addWidget(body_, 1);
  connect(chips_, &MobileLanguageChips::chosen, this, [this](TargetLang lang) {
    code_.chooseLanguage(lang);
    refresh();
  });
  connect(reload_, &QAbstractButton::clicked, this, [this] {
    code_.reloadFromFlowchart();
    refresh();
  });
  connect(copy, &QAbstractButton::clicked, this, [this] { code_.copyGeneratedCode(); });
  // closeHolder is read at the press, not now, since the owner assigns it after construction.
  connect(open, &QAbstractButton::clicked, this, [this] { code_.openCodeEditorWithConfirm(closeHolder); });
  connect(&state_, &MobileEditorState::changed, this, &MobileSourceTab::refresh);
  refresh();
}

// Brings chips, reload button and code in line with the state. It runs on each change signal, so
// the body is refilled only when the code text differs; that spares the rebuild and keeps the
// reader's selection while unrelated parts of the state change.
void MobileSourceTab::refresh() {
  chips_->setSelected(state_.targetLang);
  const bool out = code_.codeOutOfSync();
  reload_->setDot(out);
  reload_->setColor(out ? QColor(0xFFFF7043) : QColor(0xFFCFD8DC));
  reload_->setToolTip(out ? QStringLiteral("Flowchart berubah. Tekan untuk buat kode ulang.")
                          : QStringLiteral("Buat kode dari flowchart."));
  const QString shown = code_.shownCode();
  if (shown != body_->code()) body_->setCode(shown, state_.targetLang);
}

// ---- sheets --------------------------------------------------------------------------------------------------------

namespace {

// The window beneath an open sheet: its first press closes the sheet, and
// nothing else gets through until the sheet is gone.
class PressAboveCloses : public QObject {
 public:
  // The filter sits on the application, so it sees events before the widgets of the window do. The
  // sheet owns this object: destroying the sheet destroys it, and Qt then drops the filter.
  PressAboveCloses(QDialog* sheet, QWidget* window) : QObject(sheet), sheet_(sheet), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Mouse events also pass through non-widget objects such as the native window; those go on,
    // and the decision is made at the widget. A hidden sheet or a destroyed window blocks nothing.
    if (!window_ || !watched->isWidgetType() || !sheet_->isVisible()) return false;
    // Only widgets of the window beneath are held. The sheet and other dialogs are windows of
    // their own, so their events pass, including those of a confirmation opened over the sheet.
    if (static_cast<QWidget*>(watched)->window() != window_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::TouchBegin:
        // The press is swallowed as well, so the button or canvas under the finger does not react
        // to the tap that closes the sheet.
        sheet_->reject();
        return true;
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  QDialog* sheet_;
  QPointer<QWidget> window_;
};

}  // namespace

void closeSheetOnPressAbove(QDialog* sheet, QWidget* window) { new PressAboveCloses(sheet, window); }

// Makes an empty sheet with a vertical layout and the press watcher, but neither sizes nor shows
// it: the caller fills the layout, calls placeMobileSheet() and then show(). Callers may cast
// layout() to QVBoxLayout. The sheet deletes itself on close, so a pointer kept past that needs a
// QPointer.
QDialog* openMobileSheet(QWidget* page, const QString& objectName, double maxHeightShare, bool fixed) {
  QWidget* win = page->window();
  auto* d = new QDialog(win, Qt::Dialog | Qt::FramelessWindowHint);
  d->setAttribute(Qt::WA_DeleteOnClose);
  // Not modal: a modal window would keep the press above it from ever
  // arriving; the watcher holds the window beneath instead.
  closeSheetOnPressAbove(d, win);
  d->setObjectName(objectName);
  d->setProperty("heightShare", maxHeightShare);
  d->setProperty("fixedHeight", fixed);
  auto* l = new QVBoxLayout(d);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  return d;
}

// Gives labels a dark ink and scroll areas a light ground through their palettes, whatever the
// application palette holds. It walks the children that exist at the time of the call, so it
// belongs after the sheet is filled. A null root does nothing.
void keepMobileSheetLight(QWidget* root) {
  if (!root) return;
  const QColor ink(0xFF263238), ground(0xFFF4FBF8);
  for (QLabel* l : root->findChildren<QLabel*>()) {
    // A label with its own style sheet or an explicit palette keeps its colours. setPalette() sets
    // the same attribute, so a second call skips what the first one coloured.
    if (!l->styleSheet().isEmpty() || l->testAttribute(Qt::WA_SetPalette)) continue;
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ink);
    l->setPalette(pal);
  }
  for (QScrollArea* a : root->findChildren<QScrollArea*>()) {
    for (QWidget* w : {a->viewport(), a->widget()}) {
      if (!w || w->testAttribute(Qt::WA_SetPalette)) continue;
      QPalette pal = w->palette();
      pal.setColor(QPalette::Window, ground);
      pal.setColor(QPalette::Base, ground);
      w->setPalette(pal);
    }
  }
}

// Lays the sheet along the bottom edge of its parent window at full width. With a window 800 high
// and a share of 0.75 the cap is 600: a fixed sheet is 600 high, while a free one follows its size
// hint between 120 and 600, so a hint of 90 gives 120 and one of 700 gives 600.
void placeMobileSheet(QDialog* sheet, double heightShare, bool fixed) {
  QWidget* win = sheet->parentWidget();
  if (!win) return;
  const int w = win->width();
  const int cap = int(std::round(win->height() * heightShare));
  const int h = fixed ? cap : std::min(cap, std::max(120, sheet->sizeHint().height()));
  sheet->resize(w, h);
  sheet->move(win->mapToGlobal(QPoint(0, win->height() - h)));
}

// Opens the dark code sheet over three quarters of the window. Chips and code body are wired
// through one local refresh that reads the state and controller back after a choice or a change
// signal; it runs once before showing, so the sheet opens filled. The dialog is the context of the
// connections, so they end with it.
QDialog* showMobileCodeSheet(QWidget* page, MobileEditorState& state, MobileCodeController& code) {
  QDialog* d = openMobileSheet(page, QStringLiteral("codeSheet"), 0.75, true);
  d->setStyleSheet(QStringLiteral("QDialog#codeSheet{background:#1E1E2E;border-top-left-radius:16px;"
                                  "border-top-right-radius:16px;}"));
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  col->setContentsMargins(14, 10, 14, 10);
  col->setSpacing(8);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(d);
  // Twice as many pixels as the 22 by 22 shown, with a matching device pixel ratio, so painting
  // still uses 22-unit coordinates and stays sharp on dense screens.
  QPixmap pm(QSize(22, 22) * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    paintIcon(p, Icon::code, QRectF(0, 0, 22, 22), QColor(0xFF4DB6AC));
  }
  icon->setPixmap(pm);
  auto* title = new QLabel(QStringLiteral("Kode dari Flowchart"), d);
  title->setFont(AppTheme::font(17, QFont::Bold));
  title->setStyleSheet(QStringLiteral("color:white;"));
  auto* close = new MobileIconButton(Icon::close, QStringLiteral("Tutup"), d);
  close->setObjectName(QStringLiteral("codeSheetClose"));
  close->setDiameter(36);
  header->addWidget(icon);
  header->addWidget(title, 1);
  header->addWidget(close);
  col->addLayout(header);
  auto* chips = new MobileLanguageChips(false, d);
  col->addWidget(chips);
  auto* buttons = new QHBoxLayout;
  auto* copy = pillButton(QStringLiteral("Copy"), d, true);
  copy->setObjectName(QStringLiteral("codeSheetCopy"));
  auto* open = pillButton(QStringLiteral("Buka di Code Editor"), d, true);
  open->setObjectName(QStringLiteral("codeSheetOpenEditor"));
  buttons->addWidget(copy);
  buttons->addWidget(open);
  buttons->addStretch(1);
  col->addLayout(buttons);
  auto* divider = new QFrame(d);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.14);"));
  col->addWidget(divider);
  auto* body = new MobileCodeBody(d);
  body->setObjectName(QStringLiteral("codeSheetBody"));
  col->addWidget(body, 1);

  // Guards calls that arrive after the sheet has deleted itself; the editor confirmation, for one,
  // may be answered later than the sheet is closed.
  QPointer<QDialog> sheet(d);
  auto refresh = [sheet, chips, body, &state, &code] {
    if (!sheet) return;
    chips->setSelected(state.targetLang);
    const QString shown = code.shownCode();
    if (shown != body->code()) body->setCode(shown, state.targetLang);
  };
  QObject::connect(chips, &MobileLanguageChips::chosen, d, [&code, refresh](TargetLang lang) {
    code.chooseLanguage(lang);
    refresh();
  });
  QObject::connect(&state, &MobileEditorState::changed, d, refresh);
  QObject::connect(close, &QAbstractButton::clicked, d, &QDialog::reject);
  QObject::connect(copy, &QPushButton::clicked, d, [&code] { code.copyGeneratedCode(); });
  QObject::connect(open, &QPushButton::clicked, d, [&code, sheet] {
    code.openCodeEditorWithConfirm([sheet] {
      if (sheet) sheet->reject();
    });
  });
  copy->setDefault(true);
  refresh();
  placeMobileSheet(d, 0.75, true);
  d->show();
  d->activateWindow();
  copy->setFocus();
  return d;
}

// ---- the result sheet ------------------------------------------------------------------------------------------------

namespace {

// The colours of the result sheet, light or dark.
struct SheetLook {
  QString sheet, segment, segmentText, segmentOnBack, segmentOnText, segmentBorder, plainText;
  struct Row {
    QString background, text;
    QColor icon;
  } input, question, var, output;
};

// Both palettes are built once on first use and returned by reference, so the reference stays
// valid while widgets are built from it. The output entry has no icon colour because output rows
// draw no icon.
const SheetLook& sheetLook(bool dark) {
  static const SheetLook light{"#F5F7FA", "white", "#37474F", "#E0F2F1", "#00695C", "#B0BEC5", "#263238",
                               {"#E8F5E9", "#1E2433", QColor(0xFF2E7D32)},
                               {"#FFF3E0", "#1E2433", QColor(0xFF8D5B00)},
                               {"#ECEFF1", "#1E2433", QColor(0xFF546E7A)},
                               {"#E3F2FD", "#0D47A1", QColor()}};
  static const SheetLook darkLook{"#1C2130", "#262D40", "#CFD8DC", "#00695C", "white", "#3A4560", "#ECEFF1",
                                  {"#1E3A2B", "#DCEFE0", QColor(0xFF81C784)},
                                  {"#3D2E16", "#FBE7C6", QColor(0xFFFFB74D)},
                                  {"#2A3142", "#DDE3EA", QColor(0xFF90A4AE)},
                                  {"#172F4A", "#90CAF9", QColor()}};
  return dark ? darkLook : light;
}

// Builds one row of the trace from its kind. Input, question and var rows get an icon and a
// wrapped text on a tint; output gets a monospace text that scrolls sideways instead of wrapping;
// any other kind falls to the plain, larger text. The kind also goes into the object name, which
// the row's style selector matches.
QWidget* traceRow(const MobileRunLine& line, QWidget* parent, const SheetLook& look) {
  auto* row = new QFrame(parent);
  row->setObjectName(QStringLiteral("traceRow_") + line.kind);
  auto* l = new QHBoxLayout(row);
  auto iconLabel = [row](Icon icon, const QColor& c) {
    auto* label = new QLabel(row);
    QPixmap pm(QSize(20, 20) * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintIcon(p, icon, QRectF(0, 0, 20, 20), c);
    p.end();
    label->setPixmap(pm);
    label->setFixedSize(22, 22);
    return label;
  };
  auto text = new QLabel(line.text, row);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setFont(AppTheme::font(14));
  if (line.kind == u"input" || line.kind == u"question" || line.kind == u"var") {
    const bool input = line.kind == u"input", question = line.kind == u"question";
    const SheetLook::Row& colours = input ? look.input : question ? look.question : look.var;
    row->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border-radius:10px;}").arg(row->objectName(), colours.background));
    l->setContentsMargins(12, 8, 12, 8);
    l->addWidget(iconLabel(input ? Icon::inputArrow : question ? Icon::help : Icon::code, colours.icon), 0,
                 Qt::AlignTop);
    text->setStyleSheet(QStringLiteral("color:%1;").arg(colours.text));
    l->addWidget(text, 1);
  } else if (line.kind == u"output") {
    row->setStyleSheet(
        QStringLiteral("QFrame#traceRow_output{background:%1;border-radius:10px;}").arg(look.output.background));
    l->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(row);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget{background:transparent;}"));
    text->setWordWrap(false);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(14);
    text->setFont(mono);
    text->setStyleSheet(QStringLiteral("color:%1;padding:8px 12px;").arg(look.output.text));
    scroll->setWidget(text);
    scroll->setWidgetResizable(true);
    // Measured after font, padding and wrapping are set, since each of them changes the hint. The
    // strip is then as tall as its whole text plus 4, so nothing needs to scroll vertically.
    scroll->setFixedHeight(text->sizeHint().height() + 4);
    l->addWidget(scroll);
  } else {
    l->setContentsMargins(4, 8, 4, 8);
    text->setFont(AppTheme::font(16));
    text->setStyleSheet(QStringLiteral("color:%1;").arg(look.plainText));
    l->addWidget(text, 1);
  }
  return row;
}

}  // namespace

// Builds the whole sheet in one go: a header with two tabs and the collapse and close buttons, and
// below it a stack whose Run page holds a second stack of Console and Trace. tab_, view_ and
// collapsed_ are the state; the handlers change these and call refreshChoices(), which turns them
// into what is shown. No size is set here, so applyHeight() has to place the sheet.
MobileResultSheet::MobileResultSheet(QWidget* page, MobileEditorState& state, MobileCodeController& code,
                                     const QList<MobileRunLine>& lines, const QString& outputText, bool dark)
    : QDialog(page->window(), Qt::Dialog | Qt::FramelessWindowHint), page_(page), output_(outputText) {
  setAttribute(Qt::WA_DeleteOnClose);
  closeSheetOnPressAbove(this, page->window());
  setObjectName(QStringLiteral("resultSheet"));
  const SheetLook& look = sheetLook(dark);
  setStyleSheet(QStringLiteral("QDialog#resultSheet{background:%1;border-top-left-radius:16px;"
                               "border-top-right-radius:16px;}")
                    .arg(look.sheet));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("resultHeader"));
  header_->setAttribute(Qt::WA_StyledBackground);
  header_->setFixedHeight(kHeaderHeight);
  header_->setStyleSheet(QStringLiteral("QWidget#resultHeader{background:#1A2340;border-top-left-radius:16px;"
                                        "border-top-right-radius:16px;}"));
  auto* hl = new QHBoxLayout(header_);
  hl->setContentsMargins(12, 0, 8, 0);
  hl->setSpacing(4);
  const QString tabNames[2] = {QStringLiteral("Run"), QStringLiteral("Source Code")};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(tabNames[i], header_);
    b->setObjectName(i == 0 ? QStringLiteral("resultTabRun") : QStringLiteral("resultTabSource"));
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    // With auto-default off the button does not take Enter itself; the key travels up to
    // keyPressEvent(), which presses the focused button.
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:rgba(255,255,255,0.7);border:none;"
                                    "border-bottom:3px solid transparent;padding:10px 10px;font-size:14px;"
                                    "font-weight:600;}"
                                    "QPushButton:checked{color:white;border-bottom:3px solid #4DB6AC;}"
                                    "QPushButton:focus{background:rgba(255,255,255,0.10);border-radius:6px;}"));
    connect(b, &QPushButton::clicked, this, [this, i] { selectTab(i); });
    tabButtons_[i] = b;
    hl->addWidget(b);
  }
  hl->addStretch(1);
  collapse_ = new MobileIconButton(Icon::expandMore, QString(), header_);
  collapse_->setObjectName(QStringLiteral("resultCollapse"));
  auto* close = new MobileIconButton(Icon::close, QStringLiteral("Tutup"), header_);
  close->setObjectName(QStringLiteral("resultClose"));
  hl->addWidget(collapse_);
  hl->addWidget(close);
  connect(collapse_, &QAbstractButton::clicked, this, [this] { setCollapsed(!collapsed_); });
  connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
  col->addWidget(header_);

  body_ = new QStackedWidget(this);
  body_->setObjectName(QStringLiteral("resultBody"));
  // Tab "Run".
  auto* run = new QWidget(body_);
  auto* rl = new QVBoxLayout(run);
  rl->setContentsMargins(12, 10, 12, 10);
  rl->setSpacing(8);
  auto* choice = new QHBoxLayout;
  const QString viewNames[2] = {QStringLiteral("Console"), QStringLiteral("Trace")};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(viewNames[i], run);
    b->setObjectName(i == 0 ? QStringLiteral("viewConsole") : QStringLiteral("viewTrace"));
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%3;color:%4;border:1px solid %7;padding:6px 16px;"
                                    "font-weight:600;border-%1-radius:16px;border-%2-radius:16px;}"
                                    "QPushButton:checked{background:%5;color:%6;border-color:#4DB6AC;}"
                                    "QPushButton:focus{border:2px solid #FFB300;}")
                         .arg(i == 0 ? QStringLiteral("top-left") : QStringLiteral("top-right"),
                              i == 0 ? QStringLiteral("bottom-left") : QStringLiteral("bottom-right"), look.segment,
                              look.segmentText, look.segmentOnBack, look.segmentOnText, look.segmentBorder));
    connect(b, &QPushButton::clicked, this, [this, i] { selectView(i); });
    viewButtons_[i] = b;
    choice->addWidget(b);
  }
  choice->setSpacing(0);
  choice->addStretch(1);
  copy_ = pillButton(QStringLiteral("Copy"), run, dark);
  copy_->setObjectName(QStringLiteral("consoleCopy"));
  copy_->setAutoDefault(false);
  connect(copy_, &QPushButton::clicked, this, &MobileResultSheet::copyConsole);
  choice->addWidget(copy_);
  rl->addLayout(choice);
  runStack_ = new QStackedWidget(run);
  // Console: a black rounded box with the lines and, under them, the legend
  // of the colours present (in its dark form, on the black).
  auto* consoleBox = new QFrame(runStack_);
  consoleBox->setObjectName(QStringLiteral("consoleBox"));
  consoleBox->setStyleSheet(QStringLiteral("QFrame#consoleBox{background:black;border-radius:10px;}"));
  auto* cl = new QVBoxLayout(consoleBox);
  cl->setContentsMargins(6, 6, 6, 6);
  cl->setSpacing(6);
  console_ = new QTextEdit(consoleBox);
  console_->setObjectName(QStringLiteral("resultConsole"));
  console_->setReadOnly(true);
  console_->setFrameShape(QFrame::NoFrame);
  console_->setLineWrapMode(QTextEdit::NoWrap);
  console_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  console_->setStyleSheet(QStringLiteral("QTextEdit{background:black;}"));
  {
    QTextCursor cursor(console_->document());
    QTextCharFormat f;
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(14);
    f.setFont(mono);
    const QStringList consoleLines = output_.split(u'\n');
    for (qsizetype i = 0; i < consoleLines.size(); ++i) {
      // Output that ends in a line break splits into a last empty part, which would show as a
      // blank line. Two lines with a closing break give 3 parts and 2 blocks; empty output gives
      // one empty part and leaves the console empty.
      if (i == consoleLines.size() - 1 && consoleLines[i].isEmpty()) break;
      if (i > 0) cursor.insertBlock();
      const ConsoleKind kind = classifyConsoleLine(consoleLines[i]);
      // Indexed by the value of ConsoleKind, so order and count must match that enum; a new kind
      // needs a colour here.
      const QRgb colours[] = {0xFFD4D4D4, 0xFFF14C4C, 0xFFE8930C, 0xFFE1E4E8};
      f.setForeground(QColor::fromRgba(colours[int(kind)]));
      cursor.insertText(consoleLines[i], f);
    }
    QTextCursor all(console_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat bf;
    bf.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    all.mergeBlockFormat(bf);
  }
  cl->addWidget(console_, 1);
  if (!output_.isEmpty()) {
    auto* legend = new ConsoleColorLegend(consoleBox);
    legend->setObjectName(QStringLiteral("resultLegend"));
    legend->setDark(true);
    legend->setText(output_);
    cl->addWidget(legend);
  }
  runStack_->addWidget(consoleBox);
  // Trace.
  auto* traceScroll = new QScrollArea(runStack_);
  traceScroll->setFrameShape(QFrame::NoFrame);
  traceScroll->setWidgetResizable(true);
  traceScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows sit on the sheet's own background, whatever the palette says.
  traceScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget{background:transparent;}"));
  trace_ = new QWidget(traceScroll);
  trace_->setObjectName(QStringLiteral("resultTrace"));
  auto* tl = new QVBoxLayout(trace_);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(6);
  for (const MobileRunLine& line : lines) tl->addWidget(traceRow(line, trace_, look));
  tl->addStretch(1);
  traceScroll->setWidget(trace_);
  runStack_->addWidget(traceScroll);
  rl->addWidget(runStack_, 1);
  body_->addWidget(run);
  // Tab "Source Code".
  source_ = new MobileSourceTab(state, code, body_);
  source_->closeHolder = [this] { reject(); };
  body_->addWidget(source_);
  col->addWidget(body_, 1);

  // Comes last, because it touches both stacks, the tab and view buttons, Copy and the collapse
  // button, which must exist by now.
  refreshChoices();
}

// Writes tab_, view_ and collapsed_ into the widgets. The checkable buttons toggle themselves on a
// press, so pressing the selected one would leave it unchecked if setChecked() did not set both
// pairs anew.
void MobileResultSheet::refreshChoices() {
  for (int i = 0; i < 2; ++i) {
    tabButtons_[i]->setChecked(tab_ == i);
    viewButtons_[i]->setChecked(view_ == i);
  }
  body_->setCurrentIndex(tab_);
  runStack_->setCurrentIndex(view_);
  copy_->setVisible(view_ == 0);
  body_->setVisible(!collapsed_);
  collapse_->setIcon(collapsed_ ? Icon::expandLess : Icon::expandMore);
  collapse_->setToolTip(collapsed_ ? QStringLiteral("Buka") : QStringLiteral("Kecilkan"));
}

// An index outside 0 and 1 goes to the nearer end: 5 selects tab 1, and -3 selects tab 0.
void MobileResultSheet::selectTab(int tab) {
  tab_ = std::clamp(tab, 0, 1);
  refreshChoices();
}

void MobileResultSheet::selectView(int view) {
  view_ = std::clamp(view, 0, 1);
  refreshChoices();
}

QString MobileResultSheet::consoleText() const { return console_->toPlainText(); }

void MobileResultSheet::copyConsole() {
  if (copyToClipboard) copyToClipboard(output_);
  if (showMessage) showMessage(QStringLiteral("Console output copied"), 4000);
}

// Folds the sheet to its header or unfolds it; asking for the current state does nothing. When
// folding, the body is hidden before the height changes, since its minimum height would keep the
// layout from shrinking to the header. A sheet not yet shown jumps to its height without
// animation.
void MobileResultSheet::setCollapsed(bool collapsed) {
  if (collapsed_ == collapsed) return;
  collapsed_ = collapsed;
  refreshChoices();
  applyHeight(isVisible());
}

// Sets the height to the header alone or to 80 percent of the window, 640 in a window 800 high.
// Without a parent window nothing happens.
void MobileResultSheet::applyHeight(bool animate) {
  QWidget* win = parentWidget();
  if (!win) return;
  const int target = collapsed_ ? kHeaderHeight : int(std::round(win->height() * 0.8));
  const int w = win->width();
  auto place = [this, win, w](int h) {
    resize(w, h);
    // The top edge is worked out from the height at each step, so the bottom edge stays on the
    // window's bottom while the sheet grows or shrinks: in a window 800 high, a height of 640 puts
    // the top at 160.
    move(win->mapToGlobal(QPoint(0, win->height() - h)));
  };
  if (!animate || height() == target) {
    place(target);
    return;
  }
  auto* anim = new QVariantAnimation(this);
  anim->setDuration(220);
  anim->setEasingCurve(QEasingCurve::InOutCubic);
  anim->setStartValue(height());
  anim->setEndValue(target);
  connect(anim, &QVariantAnimation::valueChanged, this, [place](const QVariant& v) { place(v.toInt()); });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void MobileResultSheet::mousePressEvent(QMouseEvent* e) {
  // The header folds the sheet on a tap and closes it on a swipe down.
  if (e->button() == Qt::LeftButton && header_->geometry().contains(e->position().toPoint())) {
    // Presses on the header's buttons are taken by them and do not arrive here; just the bare
    // header starts a gesture. The start is kept in screen coordinates, because the sheet itself
    // can move.
    headerPress_ = e->globalPosition();
    headerMoved_ = false;
    return;
  }
  QDialog::mousePressEvent(e);
}

void MobileResultSheet::mouseMoveEvent(QMouseEvent* e) {
  // More than 8 pixels, across and down added together, makes it a drag: 5 across and 4 down is 9
  // and counts, 4 and 4 does not. Once set, the flag stays set even when the finger returns to the
  // start.
  if (headerPress_ && (e->globalPosition() - *headerPress_).manhattanLength() > 8) headerMoved_ = true;
  QDialog::mouseMoveEvent(e);
}

void MobileResultSheet::mouseReleaseEvent(QMouseEvent* e) {
  if (!headerPress_ || e->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(e);
    return;
  }
  const QPointF from = *headerPress_;
  headerPress_.reset();
  // Only the way down counts for closing, whatever the sideways drift. A shorter drag does
  // nothing, and a tap that stayed within 8 pixels folds or unfolds.
  if (e->globalPosition().y() - from.y() >= kSwipeCloseDistance) reject();
  else if (!headerMoved_) setCollapsed(!collapsed_);
}

void MobileResultSheet::keyPressEvent(QKeyEvent* e) {
  // Enter presses the focused button (the tabs, Console and Trace, Copy);
  // with none focused it closes the sheet.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // The focus is the application's, so the ancestor check rules out a button of another window.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (button && isAncestorOf(button)) button->click();
    else reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- dialogs ----------------------------------------------------------------------------------------------------------

std::optional<int> delayFromField(const QString& typed) {
  // Surrounding blanks are allowed. Anything else that is not a whole number, such as empty text
  // or 12a, or that is too large for int, gives no value rather than 0.
  bool ok = false;
  const int value = typed.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  // Numbers out of range are pulled in, not refused: 0 becomes 1 and 5000 becomes 3000.
  return std::clamp(value, 1, 3000);
}

namespace {
// Common frame of the two dialogs: a modal window over the page that deletes itself on close, with
// the title repeated as a heading. The layout is a QVBoxLayout, which the callers rely on when
// they cast layout().
QDialog* plainDialog(QWidget* page, const QString& objectName, const QString& title) {
  auto* d = new QDialog(page->window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setModal(true);
  d->setObjectName(objectName);
  d->setWindowTitle(title);
  auto* col = new QVBoxLayout(d);
  col->setContentsMargins(22, 18, 22, 14);
  col->setSpacing(12);
  auto* heading = new QLabel(title, d);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  heading->setFont(AppTheme::font(19, QFont::DemiBold));
  col->addWidget(heading);
  return d;
}

QPushButton* textButton(const QString& text, QDialog* d) {
  auto* b = new QPushButton(text, d);
  b->setProperty("variant", QStringLiteral("text"));
  return b;
}
}  // namespace

// Asks for the delay by slider and by typed number, which follow each other through one shared
// value. onValue gets that value only on OK; Cancel or Escape drops it.
QDialog* showMobileDelayDialog(QWidget* page, int current, bool english, std::function<void(int)> onValue) {
  QDialog* d = plainDialog(page, QStringLiteral("delayDialog"), english ? QStringLiteral("Run") : QStringLiteral("Jalankan"));
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  // Held by shared pointer because the lambdas below copy what they capture, yet must see the same
  // number.
  auto value = std::make_shared<int>(current);
  const QString sentence = english ? QStringLiteral("Run the flowchart and inspect the results.")
                                   : QStringLiteral("Jalankan flowchart dan periksa hasilnya.");
  auto* line = new QLabel(d);
  line->setObjectName(QStringLiteral("delayLine"));
  line->setWordWrap(true);
  col->addWidget(line);
  auto* sliderRow = new QHBoxLayout;
  auto* slider = new QSlider(Qt::Horizontal, d);
  slider->setObjectName(QStringLiteral("delaySlider"));
  slider->setRange(1, 3000);
  slider->setSingleStep(1);
  slider->setPageStep(100);
  auto* sliderLabel = new QLabel(d);
  sliderLabel->setObjectName(QStringLiteral("delaySliderLabel"));
  sliderLabel->setMinimumWidth(64);
  sliderRow->addWidget(slider, 1);
  sliderRow->addWidget(sliderLabel);
  col->addLayout(sliderRow);
  auto* fieldLabel = new QLabel(QStringLiteral("Delay (ms)"), d);
  auto* field = new QLineEdit(QString::number(current), d);
  field->setObjectName(QStringLiteral("delayField"));
  fieldLabel->setBuddy(field);
  col->addWidget(fieldLabel);
  col->addWidget(field);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = textButton(english ? QStringLiteral("Cancel") : QStringLiteral("Batal"), d);
  cancel->setObjectName(QStringLiteral("delayCancel"));
  auto* ok = new QPushButton(QStringLiteral("OK"), d);
  ok->setObjectName(QStringLiteral("delayOk"));
  ok->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  col->addLayout(buttons);

  auto show = [=](bool fromSlider) {
    line->setText(sentence + QStringLiteral(": %1 ms").arg(*value));
    sliderLabel->setText(QStringLiteral("%1 ms").arg(*value));
    if (!fromSlider) {
      // Moving the slider by code must not emit valueChanged, or its handler would rewrite the
      // field during typing: a typed 5000 would turn into 3000 under the cursor.
      const QSignalBlocker block(slider);
      slider->setValue(std::clamp(*value, 1, 3000));
    }
  };
  QObject::connect(slider, &QSlider::valueChanged, d, [=](int v) {
    *value = v;
    const QSignalBlocker block(field);
    field->setText(QString::number(v));
    show(true);
  });
  // textEdited reports typing, not setText(). Text that gives no number leaves the last valid
  // value in place, so OK after clearing the field returns that one. The field keeps what was
  // typed: with 5000 in it, the value and the labels are at 3000.
  QObject::connect(field, &QLineEdit::textEdited, d, [=](const QString& typed) {
    if (const std::optional<int> v = delayFromField(typed)) {
      *value = *v;
      show(false);
    }
  });
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, d, [d, value, onValue] {
    // Closing comes first, so whatever onValue starts does not run behind this modal dialog.
    // Deletion waits for the event loop, so the captured value is still there for the call.
    d->accept();
    if (onValue) onValue(*value);
  });
  show(false);
  // At most 360 wide, with 32 kept free in total in a narrower window: a window 375 wide gives
  // 343.
  d->resize(std::min(360, page->window()->width() - 32), d->sizeHint().height());
  d->open();
  field->setFocus();
  field->selectAll();
  keepMobileSheetLight(d);
  return d;
}

// Asks yes or no and reports it once through answer. Both buttons, Escape and the window's close
// button end in finished, so that one signal covers these ways out; just Ya reports true.
QDialog* askOpenCodeEditor(QWidget* page, std::function<void(bool)> answer) {
  QDialog* d = plainDialog(page, QStringLiteral("openEditorDialog"), QStringLiteral("Buka Code Editor"));
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  col->addWidget(new QLabel(QStringLiteral("Mau buka code editor? ya/tidak"), d));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* no = textButton(QStringLiteral("Tidak"), d);
  no->setObjectName(QStringLiteral("openEditorNo"));
  auto* yes = new QPushButton(QStringLiteral("Ya"), d);
  yes->setObjectName(QStringLiteral("openEditorYes"));
  yes->setDefault(true);
  buttons->addWidget(no);
  buttons->addWidget(yes);
  col->addLayout(buttons);
  // Shared by the copies of the lambda below, so that a repeated finished signal cannot answer
  // twice.
  auto answered = std::make_shared<bool>(false);
  auto give = [answer, answered](bool v) {
    if (*answered) return;
    *answered = true;
    if (answer) answer(v);
  };
  QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(yes, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(d, &QDialog::finished, d, [give](int result) { give(result == QDialog::Accepted); });
  d->open();
  yes->setFocus();
  keepMobileSheetLight(d);
  return d;
}
