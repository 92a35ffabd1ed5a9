/*
 * The card shows one of two boxes, depending on whether TimKamuCardState has a team: the create
 * and join buttons, or the team's name, code and members. The two buttons open the same dialog,
 * built by openDialog(), which hands the typed text to the state. The state answers through its
 * changed signal, on which refresh() switches the boxes and rebuilds the member rows, or through
 * its message signal, which is shown as a short message. The first show event starts the state.
 */
#include "widgets/tim_kamu_card.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "painters/icons.h"
#include "services/challenges/tim_kamu_card_state.h"
#include "shell/app_theme.h"
#include "widgets/dialog_frame.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "widgets/panel_parts.h"

namespace {

using panelparts::onAccent;
using panelparts::plainLabel;
using panelparts::setInk;
using panelparts::withAlpha;

// An example join code for the hint: six digits and capital letters.
const char* const kCodeExample = "T4K9QZ";

}  // namespace

TimKamuCard::TimKamuCard(TeamAccess& team, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("timKamuCard"));
  // A child of the card, so it is deleted along with it.
  state_ = new TimKamuCardState(team, this);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(14, 12, 14, 14);
  col->setSpacing(8);
  col->addLayout(panelparts::teamTitleRow(this, QStringLiteral("Tim Kamu"), 14, icon_, title_));

  // Without a team.
  none_ = new QWidget(this);
  auto* ncol = new QVBoxLayout(none_);
  ncol->setContentsMargins(0, 0, 0, 0);
  ncol->setSpacing(10);
  intro_ = plainLabel(QStringLiteral("Belum punya tim. Buat tim baru atau gabung memakai kode dari temanmu."), none_, 12);
  ncol->addWidget(intro_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  create_ = new EnterPushButton(QStringLiteral("Buat Tim"), none_);
  create_->setObjectName(QStringLiteral("teamCreate"));
  join_ = new EnterPushButton(QStringLiteral("Gabung Tim"), none_);
  join_->setObjectName(QStringLiteral("teamJoin"));
  for (QPushButton* b : {create_, join_}) {
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(AppTheme::font(12, QFont::DemiBold));
    b->setIconSize(QSize(16, 16));
    b->setMinimumHeight(34);
    buttons->addWidget(b, 1);
  }
  connect(create_, &QPushButton::clicked, this, &TimKamuCard::openCreateDialog);
  connect(join_, &QPushButton::clicked, this, &TimKamuCard::openJoinDialog);
  ncol->addLayout(buttons);
  col->addWidget(none_);

  // With a team.
  teamBox_ = new QWidget(this);
  auto* tcol = new QVBoxLayout(teamBox_);
  tcol->setContentsMargins(0, 0, 0, 0);
  tcol->setSpacing(5);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  teamName_ = plainLabel(QString(), teamBox_, 13, QFont::Bold);
  teamName_->setObjectName(QStringLiteral("teamName"));
  code_ = plainLabel(QString(), teamBox_, 11, QFont::DemiBold, false);
  code_->setObjectName(QStringLiteral("teamCode"));
  // Lets the user select the code and copy it for a teammate.
  code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  nameRow->addWidget(teamName_, 1);
  nameRow->addWidget(code_, 0, Qt::AlignVCenter);
  tcol->addLayout(nameRow);
  memberRows_ = new QVBoxLayout;
  memberRows_->setSpacing(3);
  tcol->addLayout(memberRows_);
  waiting_ = plainLabel(QStringLiteral("⏳ Menunggu sinkron…"), teamBox_, 11);
  waiting_->setObjectName(QStringLiteral("teamWaiting"));
  tcol->addWidget(waiting_);
  col->addWidget(teamBox_);

  // Connected only now because refresh() touches nearly all the widgets made above; the call at
  // the end shows the state as it already is.
  connect(state_, &TimKamuCardState::changed, this, &TimKamuCard::refresh);
  connect(state_, &TimKamuCardState::message, this,
          [this](const QString& text) { panelparts::showMessage(this, text, TimKamuCardState::kMessageMs); });
  refresh();
}

void TimKamuCard::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Hiding and showing the card again must not start the state a second time.
  if (started_) return;
  started_ = true;
  // After the first frame: queued requests go out, or the team is fetched.
  QTimer::singleShot(0, this, [this] { state_->start(); });
}

void TimKamuCard::refresh() {
  const auto& team = state_->team();
  // The two conditions are opposites, so exactly one box is visible.
  none_->setVisible(!team);
  teamBox_->setVisible(team.has_value());
  // While a request is under way neither dialog can be opened; openDialog() checks the same again
  // for callers that do not come through the buttons.
  create_->setEnabled(!state_->busy());
  join_->setEnabled(!state_->busy());
  // Rows go at once (not later): a card rebuilt twice in one pass shows each member once.
  while (QLayoutItem* item = memberRows_->takeAt(0)) {
    if (QLayout* line = item->layout()) {
      // The labels belong to teamBox_, not to the row's layout, so deleting the layout alone would
      // leave them on the card. They can be deleted at once because a row holds only labels, with
      // no button whose click could have led here.
      while (QLayoutItem* inner = line->takeAt(0)) {
        delete inner->widget();
        delete inner;
      }
    }
    // For a row the item is the layout itself, empty by now.
    delete item;
  }
  // The old rows are gone by this point even when there is no team, so a later team does not start
  // with the members of the last one.
  if (team) {
    teamName_->setText(team->name);
    code_->setText(QStringLiteral("Kode: ") + team->code);
    for (const TimKamuCardState::MemberLine& m : state_->members()) {
      auto* line = new QHBoxLayout;
      line->setSpacing(8);
      QLabel* name = plainLabel(m.name, teamBox_, 12);
      name->setObjectName(QStringLiteral("teamMember"));
      line->addWidget(name, 1);
      // A label made while the box is visible starts hidden.
      name->show();
      if (m.leader) {
        QLabel* lead = plainLabel(QStringLiteral("👑 ketua"), teamBox_, 11, QFont::DemiBold, false);
        lead->setObjectName(QStringLiteral("teamLeader"));
        line->addWidget(lead, 0, Qt::AlignVCenter);
        lead->show();
      }
      memberRows_->addLayout(line);
    }
    // Inside the team's box, so it needs no update without a team: the box hides it.
    waiting_->setVisible(state_->waiting());
  }
  // Comes last, since it colours the new labels and draws the join icon by whether the button is
  // enabled.
  applyColours();
}

void TimKamuCard::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  applyColours();
  update();
}

void TimKamuCard::applyColours() {
  const bool d = dark_;
  const QColor ink = FcTheme::text(d), muted = FcTheme::textMuted(d), accent = FcTheme::accent(d);
  for (QLabel* l : {icon_, title_, teamName_}) setInk(l, ink);
  setInk(intro_, muted);
  setInk(waiting_, FcTheme::textFaint(d));
  // The member labels are not kept in fields, so they are found by name. refresh() deletes the old
  // ones at once, so only the rows now shown turn up.
  for (QLabel* l : teamBox_->findChildren<QLabel*>(QStringLiteral("teamMember"))) setInk(l, ink);
  for (QLabel* l : teamBox_->findChildren<QLabel*>(QStringLiteral("teamLeader"))) setInk(l, muted);
  code_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 6px;"
                                      " padding: 2px 7px; }")
                           .arg(accent.name(QColor::HexArgb), withAlpha(accent, 0.12).name(QColor::HexArgb),
                                withAlpha(accent, 0.40).name(QColor::HexArgb)));
  create_->setIcon(iconSet(Icon::addCircle, onAccent(d), 16, IconSetKind::doubleOnly, kIconPanel));
  create_->setStyleSheet(panelparts::filledButtonSheet(d, false));
  // The icon's colour is picked here from the button's state, faint when disabled; that is why a
  // change of busy() needs a new call.
  join_->setIcon(iconSet(Icon::login, join_->isEnabled() ? accent : FcTheme::textFaint(d), 16, IconSetKind::doubleOnly,
                         kIconPanel));
  join_->setStyleSheet(panelparts::outlinedButtonSheet(d, QStringLiteral("6px 12px")));
}

void TimKamuCard::paintEvent(QPaintEvent*) { panelparts::paintCardFrame(this, FcTheme::panelBg(dark_), dark_); }

QDialog* TimKamuCard::openCreateDialog() { return openDialog(true); }
QDialog* TimKamuCard::openJoinDialog() { return openDialog(false); }

QDialog* TimKamuCard::openDialog(bool create) {
  // Callers get nullptr while a request is under way.
  if (state_->busy()) return nullptr;
  QVBoxLayout* col = nullptr;
  QDialog* dialog = dialogFrame(window(), dark_, create ? QStringLiteral("Buat Tim") : QStringLiteral("Gabung Tim"), col);
  dialog->setObjectName(create ? QStringLiteral("teamCreateDialog") : QStringLiteral("teamJoinDialog"));
  // One limit for the field and the counter. Both count UTF-16 units, so an emoji that takes two
  // of them moves the counter by two and the counter stays within the limit.
  const int limit = create ? TimKamuCardState::kMaxNameLength : TimKamuCardState::kMaxCodeLength;
  QLabel* label = plainLabel(create ? QStringLiteral("Nama tim") : QStringLiteral("Kode gabung"), dialog, 12, QFont::DemiBold);
  col->addWidget(label);
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("teamField"));
  field->setMaxLength(limit);
  field->setMinimumWidth(300);
  field->setPlaceholderText(create ? QStringLiteral("mis. Tim Elang") : QStringLiteral("mis. ") + QString::fromLatin1(kCodeExample));
  // Only a hint for on-screen keyboards; the handler below is what makes the letters capital.
  if (!create) field->setInputMethodHints(Qt::ImhUppercaseOnly);
  col->addWidget(field);
  QLabel* counter = plainLabel(QStringLiteral("0/%1").arg(limit), dialog, 11, QFont::Normal, false);
  counter->setObjectName(QStringLiteral("teamFieldCounter"));
  counter->setAlignment(Qt::AlignRight);
  if (dark_) setInk(counter, FcTheme::textMuted(true));
  col->addWidget(counter);
  // textChanged is also sent for setText(), so the counter stays right when the text is replaced
  // by its capitals.
  connect(field, &QLineEdit::textChanged, counter,
          [counter, limit](const QString& text) { counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(limit)); });
  if (!create) {
    // Typed in capitals, as join codes are written.
    connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
      // setText() does not send textEdited, so this handler is not run again by its own change.
      const QString upper = text.toUpper();
      if (upper == text) return;
      // setText() moves the cursor to the end. Typing k in the middle of T49 gives T4k9 with the
      // cursor at 3; the new text would put it at 4, and the next letter would land in the wrong
      // place.
      const int cursor = field->cursorPosition();
      field->setText(upper);
      field->setCursorPosition(cursor);
    });
  }
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* cancel = dialogButton(dialog, dark_, {QStringLiteral("Batal"), DialogButton::Role::plain});
  QPushButton* ok = dialogButton(dialog, dark_, {create ? QStringLiteral("Buat") : QStringLiteral("Gabung"), DialogButton::Role::raised});
  ok->setObjectName(QStringLiteral("teamDialogOk"));
  // Enter in the field then presses this button.
  ok->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(ok);
  col->addLayout(row);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  // The dialog is made for the window and may outlast the card. The connection below has the card
  // as its context, so it ends with the card, and the guarded pointer covers the state.
  QPointer<TimKamuCardState> state(state_);
  connect(dialog, &QDialog::accepted, this, [state, field, create] {
    if (!state) return;
    // The text goes on as typed, an empty one included; the dialog limits only its length.
    if (create) state->createTeam(field->text());
    else state->joinTeam(field->text());
  });
  // Returns without waiting for an answer, so the caller gets the open dialog; the result comes
  // through the accepted signal.
  dialog->open();
  field->setFocus();
  return dialog;
}

QStringList TimKamuCard::shownTexts() const { return panelparts::shownTexts(this); }
