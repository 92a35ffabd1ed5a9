/*
 * Shows class management as one card: the list of classes and, for the selected class, panels with
 * its results and its questions. The constructor builds the widgets once, and refresh() then
 * carries the controller's ManagementState into models, texts, visibility and enabled states.
 * Clicks and keys end in calls to the controller, with a dialog in between for creating, adding
 * and deleting. The constructor connects no controller signal to refresh(), so a change of state
 * shows only after refresh() is called.
 */
#include "pages/classroom/management_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/classroom/classroom_dialogs.h"
#include "services/classroom/teacher_panel_controller.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "painters/icons.h"
#include "widgets/spinner.h"

namespace classroom_ui {

namespace {

// The glyph is kept as a number in a property because its colour depends on the theme: refresh()
// reads it back and draws the icon, so the button has none until then. With no text on the button,
// the tip also serves as its accessible name.
QToolButton* iconButton(Icon glyph, const QString& tip, const QString& objectName, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(objectName);
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  b->setAutoRaise(true);
  b->setFixedSize(34, 34);
  b->setIconSize(QSize(20, 20));
  b->setFocusPolicy(Qt::StrongFocus);
  b->setProperty("glyph", int(glyph));
  return b;
}

// Key_Return is the main key, Key_Enter the one on the keypad.
bool activates(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
bool removes(const QKeyEvent* e) { return e->key() == Qt::Key_Delete; }

// The cast is unchecked, so the index must come straight from a RecordModel of the same T, with no
// proxy model in between. The reference points into the model's own list and must not be used
// after setItems() replaces the rows.
template <class T>
const T& row(const QModelIndex& index) {
  return static_cast<const RecordModel<T>*>(index.model())->item(index.row());
}

}  // namespace

ManagementCard::ManagementCard(AppScope& scope, TeacherPanelController& controller, QWidget* parent)
    : QFrame(parent), scope_(scope), controller_(controller) {
  setObjectName(QStringLiteral("managementCard"));
  setProperty("card", true);
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(16, 14, 16, 16);
  body->setSpacing(10);

  auto* header = new QHBoxLayout();
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("managementIcon"));
  auto* title = new QLabel(QStringLiteral("Manajemen Kelas & Soal"), this);
  title->setFont(AppTheme::font(TypeScale::titleMedium, QFont::Bold));
  reload_ = iconButton(Icon::refresh, QStringLiteral("Muat ulang"), QStringLiteral("managementReload"), this);
  header->addWidget(icon);
  header->addWidget(title, 1);
  header->addWidget(reload_);
  body->addLayout(header);
  body->addWidget(plainLabel(
      QStringLiteral("Kelola kelas, rekap nilai, dan bank soal langsung dari aplikasi — sama seperti di website."),
      this));

  auto* loadRow = new QHBoxLayout();
  load_ = new QPushButton(this);
  load_->setObjectName(QStringLiteral("loadClasses"));
  load_->setProperty("variant", QStringLiteral("outlined"));
  spinner_ = new SpinnerWidget(20, this);
  loadRow->addWidget(load_);
  loadRow->addWidget(spinner_);
  loadRow->addStretch(1);
  body->addLayout(loadRow);

  create_ = new QPushButton(QStringLiteral("Buat Kelas Baru"), this);
  create_->setObjectName(QStringLiteral("createClass"));
  auto* createRow = new QHBoxLayout();
  createRow->addWidget(create_);
  createRow->addStretch(1);
  body->addLayout(createRow);

  classModel_ = new ClassModel([](const ManagedClass& c) { return describe(c); }, this);
  classList_ = new ContentListView(this);
  classList_->setObjectName(QStringLiteral("classList"));
  classList_->setModel(classModel_);
  ClassTileDelegate::Actions actions;
  // A function instead of a value, so the delegate gets the selection at the moment it asks and
  // not the one at construction.
  actions.selected = [this] { return controller_.management().selectedClassId; };
  actions.results = [this](const ManagedClass& c) { controller_.mgmtShowResults(c.id); };
  actions.questions = [this](const ManagedClass& c) { controller_.mgmtShowQuestions(c.id); };
  actions.remove = [this](const ManagedClass& c) { deleteClass(c); };
  classList_->setRowDelegate(new ClassTileDelegate(scope_, actions, classList_));
  classList_->setKeyHandler([this](QKeyEvent* e, const QModelIndex& index) {
    // A copy, not a reference: a controller call that leads to refresh() would replace the rows
    // while this handler still runs.
    const ManagedClass c = row<ManagedClass>(index);
    if (activates(e)) {
      controller_.mgmtShowResults(c.id);
    } else if (e->key() == Qt::Key_Space) {
      controller_.mgmtShowQuestions(c.id);
    } else if (removes(e)) {
      deleteClass(c);
    } else {
      // Hands the key back to the list, which walks the rows on Up, Down, Home and End and leaves
      // other keys to the parent widget.
      return false;
    }
    return true;
  });
  body->addWidget(classList_);

  selectedName_ = plainLabel(QString(), this);
  selectedName_->setObjectName(QStringLiteral("selectedClassName"));
  selectedName_->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::Bold));
  body->addWidget(selectedName_);

  // ---- results ----
  resultsPanel_ = new QWidget(this);
  resultsPanel_->setObjectName(QStringLiteral("resultsPanel"));
  auto* rv = new QVBoxLayout(resultsPanel_);
  rv->setContentsMargins(0, 0, 0, 0);
  rv->setSpacing(6);
  resultsHeading_ = plainLabel(QString(), resultsPanel_);
  resultsHeading_->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::DemiBold));
  rv->addWidget(resultsHeading_);
  resultsEmpty_ = plainLabel(QStringLiteral("Belum ada nilai masuk."), resultsPanel_);
  rv->addWidget(resultsEmpty_);
  resultModel_ = new ResultModel([](const ManagedResult& r) { return describe(r); }, this);
  resultList_ = new ContentListView(resultsPanel_);
  resultList_->setObjectName(QStringLiteral("resultList"));
  resultList_->setModel(resultModel_);
  resultList_->setRowDelegate(
      new ResultRowDelegate(scope_, [this](const ManagedResult& r) { deleteResult(r); }, resultList_));
  resultList_->setKeyHandler([this](QKeyEvent* e, const QModelIndex& index) {
    // Delete counts as handled even when deleteResult() turns down a result without an id.
    if (!removes(e)) return false;
    deleteResult(row<ManagedResult>(index));
    return true;
  });
  rv->addWidget(resultList_);
  body->addWidget(resultsPanel_);

  // ---- questions ----
  questionsPanel_ = new QWidget(this);
  questionsPanel_->setObjectName(QStringLiteral("questionsPanel"));
  auto* qv = new QVBoxLayout(questionsPanel_);
  qv->setContentsMargins(0, 0, 0, 0);
  qv->setSpacing(6);
  auto* qHeader = new QHBoxLayout();
  questionsHeading_ = plainLabel(QString(), questionsPanel_);
  questionsHeading_->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::DemiBold));
  previous_ = iconButton(Icon::chevronLeft, QStringLiteral("Fase sebelumnya"), QStringLiteral("previousPhase"),
                         questionsPanel_);
  next_ = iconButton(Icon::chevronRight, QStringLiteral("Fase berikutnya"), QStringLiteral("nextPhase"),
                     questionsPanel_);
  add_ = iconButton(Icon::plus, QStringLiteral("Tambah soal"), QStringLiteral("addQuestion"), questionsPanel_);
  qHeader->addWidget(questionsHeading_, 1);
  qHeader->addWidget(previous_);
  qHeader->addWidget(next_);
  qHeader->addWidget(add_);
  qv->addLayout(qHeader);
  questionsEmpty_ = plainLabel(QStringLiteral("Belum ada soal kustom untuk fase ini."), questionsPanel_);
  qv->addWidget(questionsEmpty_);
  questionModel_ = new QuestionModel([](const ManagedQuestion& q) { return describe(q); }, this);
  questionList_ = new ContentListView(questionsPanel_);
  questionList_->setObjectName(QStringLiteral("questionList"));
  questionList_->setModel(questionModel_);
  questionList_->setRowDelegate(
      new QuestionTileDelegate(scope_, [this](const ManagedQuestion& q) { deleteQuestion(q); }, questionList_));
  questionList_->setKeyHandler([this](QKeyEvent* e, const QModelIndex& index) {
    const ManagedQuestion q = row<ManagedQuestion>(index);
    // Delete acts only on a question marked as mine; for others the key counts as unhandled.
    // deleteQuestion() does not check this itself.
    if (!removes(e) || !q.mine) return false;
    deleteQuestion(q);
    return true;
  });
  qv->addWidget(questionList_);
  body->addWidget(questionsPanel_);

  // reload_ and load_ make the same request, which is why refresh() disables both while a load is
  // running.
  connect(reload_, &QToolButton::clicked, &controller_, &TeacherPanelController::mgmtLoadClasses);
  connect(load_, &QPushButton::clicked, &controller_, &TeacherPanelController::mgmtLoadClasses);
  connect(create_, &QPushButton::clicked, this, &ManagementCard::createClass);
  connect(previous_, &QToolButton::clicked, &controller_, &TeacherPanelController::mgmtPreviousPhase);
  connect(next_, &QToolButton::clicked, &controller_, &TeacherPanelController::mgmtNextPhase);
  connect(add_, &QToolButton::clicked, this, &ManagementCard::addQuestion);
  // Until this first run the icon buttons have no icons and load_ has no text.
  refresh();
}

// Works from the whole state and not from a difference, so it can be called after any change, one
// of theme included. For each list the model is updated before the refit, since the height is
// computed from the model's rows.
void ManagementCard::refresh() {
  const bool dark = scope_.isDark();
  const ManagementState& m = controller_.management();
  const ColorScheme& s = AppTheme::forDark(dark).scheme();
  // The name must match the one given in the constructor, because the label that is found is used
  // directly.
  findChild<QLabel*>(QStringLiteral("managementIcon"))->setPixmap(iconPixmap(Icon::settings, s.primary, 22));
  for (QToolButton* b : {reload_, previous_, next_, add_}) {
    const Icon glyph = Icon(b->property("glyph").toInt());
    QIcon icon = iconSet(glyph, s.onSurfaceVariant, 20, IconSetKind::sharp);
    // A disabled button shows it plainly (the generated grey is hard to tell).
    icon.addPixmap(iconPixmap(glyph, withAlpha(s.onSurfaceVariant, 70), 20), QIcon::Disabled);
    b->setIcon(icon);
  }
  reload_->setEnabled(!m.loading());
  load_->setEnabled(!m.loading());
  load_->setText(m.classes.isEmpty() ? QStringLiteral("Muat Daftar Kelas") : QStringLiteral("Segarkan Daftar Kelas"));
  spinner_->setVisible(m.loading());
  spinner_->setColor(s.primary);
  // With no classes loaded the card offers no way to create one.
  create_->setVisible(!m.classes.isEmpty());
  create_->setIcon(iconSet(Icon::plus, s.onPrimary, 18, IconSetKind::sharp));

  const bool classModelChanged = classModel_->setItems(m.classes);
  classList_->setVisible(!m.classes.isEmpty());

  // Even with unchanged rows the tiles are painted again, because the selected class and the theme
  // reach the delegate from outside the model.
  classList_->refitIf(classModelChanged);
  // A model reset clears the view's current row, so it is put back on the selected class. With ids
  // 4, 7 and 9 and 7 selected, row 1 becomes current. An id that is not in the list changes
  // nothing.
  if (m.selectedClassId) {
    for (int i = 0; i < m.classes.size(); ++i)
      if (m.classes[i].id == *m.selectedClassId && classList_->currentIndex().row() != i)
        classList_->setCurrentIndex(classModel_->index(i, 0));
  }

  // Null means there is no selected class, and both panels then stay hidden whatever the show
  // flags say.
  const ManagedClass* selected = m.selectedClass();
  const bool showResults = selected && m.showResults;
  const bool showQuestions = selected && m.showQuestions;
  selectedName_->setVisible(showResults || showQuestions);
  // Without a class the label keeps its old text, but it is already hidden by then.
  if (selected) selectedName_->setText(selected->name + QStringLiteral(" (") + selected->code + QStringLiteral(")"));

  resultsPanel_->setVisible(showResults);
  resultsHeading_->setText(QStringLiteral("Rekap nilai (%1)").arg(m.results.size()));
  // This is set even while the panel is hidden, and takes effect on screen once the panel shows.
  resultsEmpty_->setVisible(m.results.isEmpty());
  const bool resultModelChanged = resultModel_->setItems(m.results);
  resultList_->setVisible(!m.results.isEmpty());
  resultList_->refitIf(resultModelChanged);

  questionsPanel_->setVisible(showQuestions);
  questionsHeading_->setText(QStringLiteral("Bank soal fase %1 (%2)").arg(m.phase).arg(m.questions.size()));
  // Phase 1 is the first, so there is none to go back to.
  previous_->setEnabled(m.phase > 1);
  questionsEmpty_->setVisible(m.questions.isEmpty());
  const bool questionModelChanged = questionModel_->setItems(m.questions);
  questionList_->setVisible(!m.questions.isEmpty());
  questionList_->refitIf(questionModelChanged);
  updateGeometry();
}

void ManagementCard::createClass() {
  // The callback holds a guarded pointer instead of this: if the card is destroyed before a name
  // arrives, self is null and nothing is called.
  QPointer<ManagementCard> self(this);
  createClassDialog(this, [self](const QString& name) {
    if (self) self->controller_.mgmtCreateClass(name);
  });
}

// Only the id goes into the callback, since c may refer to a model row that refresh() replaces
// while the dialog is open. The message is put together beforehand and names the class as it was
// when asked.
void ManagementCard::deleteClass(const ManagedClass& c) {
  QPointer<ManagementCard> self(this);
  const qint64 id = c.id;
  confirmDialog(this, QStringLiteral("Hapus kelas?"),
                QStringLiteral("Kelas \"") + c.name +
                    QStringLiteral("\" beserta token, nilai, dan bank soalnya akan dihapus."),
                QStringLiteral("Hapus"), [self, id] {
                  if (self) self->controller_.mgmtDeleteClass(id);
                });
}

void ManagementCard::addQuestion() {
  // Without a selected class there is nothing to add a question to, so no dialog opens.
  if (!controller_.management().selectedClassId) return;
  QPointer<ManagementCard> self(this);
  addQuestionDialog(this, &TeacherPanelController::questionProblem,
                    [self](const QString& question, const QStringList& options, int chosen) {
                      if (self) self->controller_.mgmtAddQuestion(question, options, chosen);
                    });
}

void ManagementCard::deleteQuestion(const ManagedQuestion& q) {
  // Deleting a question cannot be undone, so it is asked first.
  QPointer<ManagementCard> self(this);
  // Copied for the same reason as in deleteClass(): q may be a row of the model. The phase in the
  // message is likewise the one current when the dialog opens.
  const qint64 id = q.id;
  confirmDialog(this, QStringLiteral("Hapus soal?"),
                QStringLiteral("Soal \"") + q.q + QStringLiteral("\" akan dihapus dari bank soal fase ") +
                    QString::number(controller_.management().phase) + QStringLiteral("."),
                QStringLiteral("Hapus"), [self, id] {
                  if (self) self->controller_.mgmtDeleteQuestion(id);
                });
}

void ManagementCard::deleteResult(const ManagedResult& r) {
  // A result without an id is left alone, without a dialog.
  if (!r.id) return;
  QPointer<ManagementCard> self(this);
  // The callback copies the whole record, because mgmtDeleteResult() is given the record and not
  // just an id.
  confirmDialog(this, QStringLiteral("Hapus nilai?"), TeacherPanelController::deleteResultPrompt(r),
                QStringLiteral("Hapus"), [self, r] {
                  if (self) self->controller_.mgmtDeleteResult(r);
                });
}

QString ManagementCard::resultsHeading() const { return resultsHeading_->text(); }
QString ManagementCard::questionsHeading() const { return questionsHeading_->text(); }
// isHidden() reports what refresh() set on the panel itself; isVisible() would also be false
// whenever a widget around the card is hidden.
bool ManagementCard::resultsPanelShown() const { return !resultsPanel_->isHidden(); }
bool ManagementCard::questionsPanelShown() const { return !questionsPanel_->isHidden(); }
// Empty when there are results. The panel's own state is not looked at, so the text is returned
// even while the panel is hidden.
QString ManagementCard::emptyResultsText() const { return resultsEmpty_->isHidden() ? QString() : resultsEmpty_->text(); }
QString ManagementCard::emptyQuestionsText() const {
  return questionsEmpty_->isHidden() ? QString() : questionsEmpty_->text();
}

}  // namespace classroom_ui
