/*
 * Builds the workspace's modal dialogs and hands each answer to a callback instead of returning
 * it. Each show function fills a dialog, opens it without blocking and returns its pointer while
 * the user is still choosing, so anything a later click needs is captured by value or kept in a
 * shared_ptr. The dialogs made here delete themselves on closing, so the returned pointer must not
 * be kept past that. Confirm and pick callbacks run only on a positive choice, while those of the
 * unsaved, create and new-file dialogs run on every close, with a cancel or empty value when
 * nothing was chosen.
 */
#include "pages/project_editor/workspace_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/projects/project_rules.h"
#include "services/projects/symbol_scan.h"
#include "widgets/text_input_dialog.h"

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(18);
  f.setBold(true);
  label->setFont(f);
  return label;
}

// A modal dialog that deletes itself when closed: a column of rows `spacing`
// apart under the heading `title`.
struct Dialog {
  // The dialog owns the column, so neither pointer may be used once the dialog has closed.
  QDialog* d;
  QVBoxLayout* v;
};
// Only prepares the dialog: the caller still has to fill the column and call open(), directly or
// through openForm or closeRowAndOpen. `name` becomes the object name by which the dialog can be
// found.
Dialog makeDialog(QWidget* parent, const QString& title, const QString& name, int spacing) {
  auto* d = new QDialog(parent);
  d->setObjectName(name);
  d->setWindowTitle(title);
  // Applies to accept() and reject() as well as to the window's close button. The deletion is
  // deferred, so slots on finished or accepted still run with a live dialog.
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setModal(true);
  auto* v = new QVBoxLayout(d);
  v->setContentsMargins(24, 20, 24, 16);
  v->setSpacing(spacing);
  v->addWidget(heading(title, d));
  return {d, v};
}

// The plain text of a question, wrapped at least `minWidth` wide.
QLabel* bodyText(const QString& text, QWidget* parent, int minWidth) {
  // Plain text is forced because a label otherwise guesses the format: a name such as "<b>x</b>"
  // inside the question would be rendered as markup instead of being shown as typed.
  auto* body = new QLabel(text, parent);
  body->setTextFormat(Qt::PlainText);
  body->setWordWrap(true);
  body->setMinimumWidth(minWidth);
  return body;
}

QPushButton* textButton(const QString& text, QWidget* parent, const QString& name = {}) {
  auto* b = new QPushButton(text, parent);
  b->setProperty("variant", "text");
  if (!name.isEmpty()) b->setObjectName(name);
  return b;
}

// The row of answers at the foot of a dialog: a text button that cancels
// and the button that confirms, named "answer:<text>" for tests.
struct AnswerRow {
  QPushButton* cancel;
  QPushButton* accept;
};
// Cancel is wired to reject() here, but accept is left unconnected because callers differ: a
// confirmation closes at once, while a form first checks its field. A caller that forgets to
// connect the returned button gets one that does nothing.
AnswerRow addAnswerRow(QDialog* d, QBoxLayout* column, const QString& cancelText, const QString& acceptText) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* cancel = textButton(cancelText, d, QStringLiteral("answer:") + cancelText);
  auto* accept = new QPushButton(acceptText, d);
  accept->setObjectName(QStringLiteral("answer:") + acceptText);
  row->addWidget(cancel);
  row->addWidget(accept);
  column->addLayout(row);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return {cancel, accept};
}

// A list dialog's foot: "Tutup" at the right; opens the dialog.
QDialog* closeRowAndOpen(QDialog* d, QBoxLayout* column) {
  // Closing goes through reject(), so a list's `picked` callback is not called.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* close = textButton(QStringLiteral("Tutup"), d, QStringLiteral("answer:Tutup"));
  QObject::connect(close, &QPushButton::clicked, d, &QDialog::reject);
  row->addWidget(close);
  column->addLayout(row);
  d->open();
  return d;
}

// A form dialog's end: `finish` runs on the accept button and on Enter in
// `field`; `report` when the dialog closes. Opens it with `field` focused.
QDialog* openForm(QDialog* d, QPushButton* accept, QLineEdit* field, const std::function<void()>& finish,
                  const std::function<void()>& report) {
  // `finish` must close the dialog itself by calling accept(); returning without that leaves the
  // form open for another try.
  QObject::connect(accept, &QPushButton::clicked, d, finish);
  QObject::connect(field, &QLineEdit::returnPressed, d, finish);
  // finished also fires for Escape and the window's close button, so `report` runs once per
  // closing. The result code is dropped because the caller's shared result, still empty unless
  // `finish` filled it, already tells a cancel from an answer.
  QObject::connect(d, &QDialog::finished, d, [report](int) { report(); });
  d->open();
  field->setFocus();
  return d;
}

}  // namespace

QDialog* showUnsavedDialog(QWidget* parent, const QString& title, const QString& text,
                           std::function<void(UnsavedAnswer)> done) {
  const auto [d, v] = makeDialog(parent, title, QStringLiteral("unsavedDialog"), 14);
  v->addWidget(bodyText(text, d, 360));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // Starting at cancel means that Escape or the window's close button, which press none of the
  // three buttons, report cancel.
  auto answer = std::make_shared<UnsavedAnswer>(UnsavedAnswer::cancel);
  const std::pair<const char*, UnsavedAnswer> buttons[] = {
      {"Simpan", UnsavedAnswer::save}, {"Jangan disimpan", UnsavedAnswer::ignore}, {"Batal", UnsavedAnswer::cancel}};
  for (const auto& [label, value] : buttons) {
    // Only the save button keeps the standard push button look; the other two are text buttons.
    QPushButton* b = value == UnsavedAnswer::save ? new QPushButton(QString::fromUtf8(label), d)
                                                  : textButton(QString::fromUtf8(label), d);
    b->setObjectName(QStringLiteral("answer:") + QString::fromUtf8(label));
    // Every button, "Batal" included, closes with accept(), so the dialog's result code says
    // nothing here and `answer` alone carries the choice. It has to be written before accept(),
    // which emits finished, and so calls `done`, before it returns. `value = value` makes a real
    // copy, as a structured binding cannot be captured directly before C++20.
    QObject::connect(b, &QPushButton::clicked, d, [d, answer, value = value] {
      *answer = value;
      d->accept();
    });
    row->addWidget(b);
  }
  v->addLayout(row);
  QObject::connect(d, &QDialog::finished, d, [answer, done](int) { done(*answer); });
  d->open();
  return d;
}

// `yes` hangs on accepted, so "Batal", Escape and the window's close button all end without any
// callback.
QDialog* showDeleteDialog(QWidget* parent, const QString& title, const QString& text, std::function<void()> yes) {
  const auto [d, v] = makeDialog(parent, title, QStringLiteral("deleteDialog"), 14);
  v->addWidget(bodyText(text, d, 340));
  QPushButton* remove = addAnswerRow(d, v, QStringLiteral("Batal"), QStringLiteral("Hapus")).accept;
  remove->setStyleSheet(QStringLiteral("QPushButton { background: #B3261E; color: white; border-radius: 18px; padding: 6px 18px; }"));
  QObject::connect(remove, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(d, &QDialog::accepted, d, [yes] { yes(); });
  d->open();
  return d;
}

// Works like the delete dialog, but the caller words the confirming button. That text also forms
// the object name, so changing the wording changes the name the button is found by.
QDialog* showReplaceDialog(QWidget* parent, const QString& title, const QString& text, const QString& acceptText,
                           std::function<void()> yes) {
  const auto [d, v] = makeDialog(parent, title, QStringLiteral("replaceDialog"), 14);
  v->addWidget(bodyText(text, d, 360));
  QPushButton* replace = addAnswerRow(d, v, QStringLiteral("Batal"), acceptText).accept;
  QObject::connect(replace, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(d, &QDialog::accepted, d, [yes] { yes(); });
  d->open();
  return d;
}

// `done` receives the pair (name, language), or nullopt when the dialog is cancelled or the name
// is blank.
QDialog* showCreateProjectDialog(QWidget* parent, const QString& lang,
                                 std::function<void(std::optional<std::pair<QString, QString>>)> done) {
  const auto [d, v] = makeDialog(parent, QStringLiteral("Project Baru"), QStringLiteral("createProjectDialog"), 12);
  auto* content = new QWidget(d);
  // At least 425 wide, and wider when the chips need it: a chip never cuts its language's name.
  content->setMinimumWidth(425);
  auto* cv = new QVBoxLayout(content);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->setSpacing(10);
  cv->addWidget(new QLabel(QStringLiteral("Bahasa Pemrograman"), content));
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  // A button group is exclusive by default, so checking one chip unchecks the previous one and a
  // click on the checked chip leaves it checked.
  auto* group = new QButtonGroup(d);
  // Holds the current language and decides which chip starts checked. A `lang` that
  // isWorkspaceLanguage rejects falls back to "dart", so a name can be confirmed without touching
  // the chips.
  auto chosen = std::make_shared<QString>(projects::isWorkspaceLanguage(lang) ? lang : QStringLiteral("dart"));
  for (const QString& l : projects::workspaceLanguages()) {
    auto* chip = new QToolButton(content);
    chip->setObjectName(QStringLiteral("lang:") + l);
    chip->setCheckable(true);
    chip->setChecked(l == *chosen);
    chip->setText(projects::langLabel(l));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setIcon(languageDot(l));
    chip->setProperty("chip", true);
    chip->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #9aa0a6; border-radius: 14px; padding: 4px 10px; }"
                                       "QToolButton:checked { background: rgba(0,194,168,56); border-color: #00A08A; }"));
    // Measured only after the text, icon and style sheet are set, because all of them, padding
    // included, count towards the size hint.
    chip->setMinimumWidth(chip->sizeHint().width());
    group->addButton(chip);
    // `l` is captured as a QString copy, since the click comes long after the loop's reference has
    // gone.
    QObject::connect(chip, &QToolButton::clicked, d, [chosen, l] { *chosen = l; });
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  cv->addLayout(chips);
  auto* field = new QLineEdit(content);
  field->setObjectName(QStringLiteral("projectNameField"));
  field->setPlaceholderText(QStringLiteral("Nama project"));
  cv->addWidget(field);
  v->addWidget(content);
  QPushButton* create = addAnswerRow(d, v, QStringLiteral("Batal"), QStringLiteral("Buat")).accept;
  auto result = std::make_shared<std::optional<std::pair<QString, QString>>>();
  // Typing "  demo " with the "dart" chip checked yields {"demo", "dart"}. A name of spaces only
  // trims to nothing, so the result stays empty and the dialog still closes, which the caller sees
  // as a cancel.
  auto finish = [d, field, chosen, result] {
    const QString name = field->text().trimmed();
    if (!name.isEmpty()) *result = std::make_pair(name, *chosen);
    d->accept();
  };
  return openForm(d, create, field, finish, [result, done] { done(*result); });
}

// `done` receives the complete file name as resolved from the field and the extension box, or
// nullopt on cancel.
QDialog* showNewFileDialog(QWidget* parent, const QString& defaultExt, std::function<void(std::optional<QString>)> done) {
  const auto [d, v] = makeDialog(parent, QStringLiteral("File Baru"), QStringLiteral("newFileDialog"), 10);
  auto* content = new QWidget(d);
  content->setFixedWidth(400);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  auto* field = new QLineEdit(content);
  field->setObjectName(QStringLiteral("fileNameField"));
  field->setPlaceholderText(QStringLiteral("Nama file (tanpa ekstensi)"));
  auto* ext = new QComboBox(content);
  ext->setObjectName(QStringLiteral("extensionBox"));
  ext->addItems({".dart", ".c", ".h", ".cpp", ".hpp", ".py", ".pas"});
  // Matches an entry with its leading dot. The box is not editable, so a text outside the list,
  // such as "py" without the dot, leaves the first entry, ".dart", selected.
  ext->setCurrentText(defaultExt);
  row->addWidget(field, 1);
  row->addWidget(ext);
  v->addWidget(content);
  auto* note = new QLabel(QStringLiteral("Ekstensi menentukan bahasa & template file."), d);
  QFont nf = note->font();
  nf.setPixelSize(11);
  note->setFont(nf);
  note->setStyleSheet(QStringLiteral("color: #808080;"));
  v->addWidget(note);
  QPushButton* create = addAnswerRow(d, v, QStringLiteral("Batal"), QStringLiteral("Buat")).accept;
  auto result = std::make_shared<std::optional<QString>>();
  auto finish = [d, field, ext, result] {
    const auto name = projects::resolveNewFileName(field->text(), ext->currentText());
    if (!name) return;  // an empty name keeps the dialog open
    // Puts the resolved name in the field, so it shows the same name that is reported.
    field->setText(*name);
    *result = *name;
    d->accept();
  };
  return openForm(d, create, field, finish, [result, done] { done(*result); });
}

// Uses the shared text dialog rather than makeDialog. `done` receives the slug of the entered
// name, not the raw text, or nullopt on cancel.
QDialog* showRenameDialog(QWidget* parent, const QString& oldName, std::function<void(std::optional<QString>)> done) {
  TextRequest r;
  r.title = QStringLiteral("Rename project");
  r.prompt = QStringLiteral("Project name (tanpa spasi, huruf/angka/ _ -)");
  r.initial = oldName;
  r.okText = QStringLiteral("Save");
  r.selectAll = true;
  r.minWidth = 360;
  // An empty string means the name is acceptable. The test is on the slug, so a name is refused
  // only when nothing of it survives slugging.
  r.problem = [](const QString& name) {
    return projects::slug(name).isEmpty() ? QStringLiteral("Nama tidak valid.") : QString();
  };
  r.name = QStringLiteral("renameDialog");
  r.parts = QStringLiteral("rename");
  // Named as every workspace dialog names its answers.
  r.okName = QStringLiteral("answer:") + r.okText;
  // `cancelText` is not set above, so this name follows the default label of TextRequest.
  r.cancelName = QStringLiteral("answer:") + r.cancelText;
  // Slugs the name again because the check above only tests it and does not change what was typed.
  return askText(parent, r, [done = std::move(done)](std::optional<QString> name) {
    done(name ? std::optional<QString>(projects::slug(*name)) : std::nullopt);
  });
}

// `picked` receives the whole suggestion string of the clicked row and is not called when the
// dialog is closed without a choice. With no suggestions a hint takes the list's place.
QDialog* showFunctionsDialog(QWidget* parent, const QStringList& suggestions, std::function<void(QString)> picked) {
  const auto [d, v] = makeDialog(parent, QStringLiteral("Fungsi dari File Lain"), QStringLiteral("functionsDialog"), 10);
  if (suggestions.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("Tidak ada fungsi ditemukan.\nBuat file lain dan tambahkan fungsi."), d);
    empty->setObjectName(QStringLiteral("functionsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: #808080;"));
    empty->setFixedWidth(400);
    v->addWidget(empty);
  } else {
    auto* list = new QListWidget(d);
    list->setObjectName(QStringLiteral("functionsList"));
    list->setFixedWidth(400);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(13);
    for (const QString& s : suggestions) {
      const auto [title, file] = projects::splitSuggestion(s);
      auto* item = new QListWidgetItem(iconSet(Icon::function, QColor(0xFF2196F3), 16, IconSetKind::doubleOnly, kIconLight), title + u'\n' + file, list);
      // The row shows the suggestion split over two lines, so the unsplit string is stored with it
      // for the click handler to hand back.
      item->setData(Qt::UserRole, s);
      item->setFont(mono);
    }
    QObject::connect(list, &QListWidget::itemClicked, d, [d, picked](QListWidgetItem* item) {
      // Copied out before closing, so nothing depends on the item afterwards. The dialog is
      // already hidden when `picked` runs, leaving the callback free to move the focus or open
      // another dialog.
      const QString s = item->data(Qt::UserRole).toString();
      d->accept();
      picked(s);
    });
    v->addWidget(list);
  }
  return closeRowAndOpen(d, v);
}

// `picked` receives the file of the clicked row. With no rows, only the heading and the closing
// button appear.
QDialog* showImportDialog(QWidget* parent, const QList<ImportRow>& rows, std::function<void(QString)> picked) {
  const auto [d, v] = makeDialog(parent, QStringLiteral("Tambah Import"), QStringLiteral("importDialog"), 8);
  for (const ImportRow& r : rows) {
    auto* button = new QPushButton(d);
    button->setObjectName(QStringLiteral("import:") + r.file);
    button->setFixedWidth(400);
    // Files already imported stay listed but cannot be clicked, so `picked` is never called for
    // them.
    button->setEnabled(!r.imported);
    button->setIcon(r.imported ? iconSet(Icon::check, QColor(0xFF43A047), 18, IconSetKind::doubleOnly, kIconLight) : iconSet(Icon::plus, QColor(0xFF2196F3), 18, IconSetKind::doubleOnly, kIconLight));
    const QString sub = r.imported ? QStringLiteral("Sudah di-import")
                                   : (r.summary.isEmpty() ? QStringLiteral("Tidak ada fungsi") : r.summary);
    // Only the summary is shortened, to 250 pixels of the 400 pixel button; the file name before
    // it is kept whole.
    button->setText(r.file + QStringLiteral("   ") + QFontMetrics(button->font()).elidedText(sub, Qt::ElideRight, 250));
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; border: none; border-radius: 8px; }"
                                         "QPushButton:hover { background: rgba(33,150,243,30); }"));
    // A copy for the click handler, because `rows` belongs to the caller and may be gone by the
    // time the user clicks.
    const QString file = r.file;
    QObject::connect(button, &QPushButton::clicked, d, [d, picked, file] {
      d->accept();
      picked(file);
    });
    v->addWidget(button);
  }
  return closeRowAndOpen(d, v);
}
