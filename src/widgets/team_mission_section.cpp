/*
 * The section shows a TeamMissionModel and sends clicks back to it. A change of the session goes
 * into the model through setResult(), and a change of the model runs refresh(), which updates the
 * fixed widgets and rebuilds the member and help rows only when their contents differ. refresh()
 * ends with applyColours(), so that new rows and chips with a new state are coloured too. The
 * first show event starts the fetch of the server's state.
 */
#include "widgets/team_mission_section.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "services/challenges/challenge_session_controller.h"
#include "services/challenges/team_mission_model.h"
#include "shell/app_theme.h"
#include "widgets/dialog_frame.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "widgets/flow_layout.h"
#include "widgets/panel_parts.h"

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kFire(0xEF, 0x6C, 0x00);

using panelparts::plainLabel;
using panelparts::setInk;
using panelparts::withAlpha;

// Empties a layout and the layouts nested in it. Widgets are hidden at once but deleted later,
// since a rebuild can be set off by a click on one of these very buttons; until then they are
// still children of the section.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    // For a nested layout the item is the layout itself, so it has to be emptied before the delete
    // below takes it away.
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item;
  }
}

// A dialog list entry: Enter and Space choose, Up and Down move.
class KindButton : public EnterPushButton {
 public:
  using EnterPushButton::EnterPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
      // Moves the focus as Tab and Shift+Tab do, so the arrows follow the dialog's tab order.
      focusNextPrevChild(e->key() == Qt::Key_Down);
      return;
    }
    EnterPushButton::keyPressEvent(e);
  }
};

}  // namespace

TeamMissionSection::TeamMissionSection(TeamAccess& team, ChallengeSessionController& session, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("teamMission"));
  // Without a running challenge the model gets a default one, so model_ is set in either case. The
  // challenge is handed over only here; later session changes pass on just the result.
  model_ = new TeamMissionModel(team, session.challenge().value_or(FlowchartChallenge()), this);
  model_->setResult(session.lastResult());

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(12, 10, 12, 12);
  col->setSpacing(7);
  QHBoxLayout* header = panelparts::teamTitleRow(this, QStringLiteral("Misi Tim"), 13, icon_, title_);
  target_ = plainLabel(model_->targetText(), this, 11, QFont::DemiBold, false);
  target_->setObjectName(QStringLiteral("teamTarget"));
  header->addWidget(target_);
  col->addLayout(header);

  // The chips wrap onto a second row in a narrow column.
  auto* chipRow = new FlowRow(this, 5);
  for (int i = 0; i < 3; ++i) {
    QLabel* chip = plainLabel(QString(), chipRow, 11, QFont::DemiBold, false);
    chip->setObjectName(QStringLiteral("teamChip%1").arg(i));
    chips_ << chip;
    chipRow->addWidget(chip);
  }
  col->addWidget(chipRow);

  loading_ = plainLabel(QStringLiteral("Memuat status tim…"), this, 12);
  loading_->setObjectName(QStringLiteral("teamLoading"));
  col->addWidget(loading_);
  memberRows_ = new QVBoxLayout;
  memberRows_->setSpacing(3);
  col->addLayout(memberRows_);

  handIn_ = new EnterPushButton(this);
  handIn_->setObjectName(QStringLiteral("teamHandIn"));
  handIn_->setCursor(Qt::PointingHandCursor);
  handIn_->setFont(AppTheme::font(13, QFont::DemiBold));
  handIn_->setMinimumHeight(34);
  connect(handIn_, &QPushButton::clicked, model_, &TeamMissionModel::handInNow);
  col->addWidget(handIn_);

  banner_ = plainLabel(QString(), this, 12, QFont::DemiBold);
  banner_->setObjectName(QStringLiteral("teamBanner"));
  banner_->setMargin(8);
  col->addWidget(banner_);
  helpRows_ = new QVBoxLayout;
  helpRows_->setSpacing(5);
  col->addLayout(helpRows_);

  ask_ = new EnterPushButton(QStringLiteral("Minta Bantuan Tim"), this);
  ask_->setObjectName(QStringLiteral("teamAskHelp"));
  ask_->setCursor(Qt::PointingHandCursor);
  ask_->setFont(AppTheme::font(12, QFont::DemiBold));
  connect(ask_, &QPushButton::clicked, this, &TeamMissionSection::openAskDialog);
  col->addWidget(ask_, 0, Qt::AlignLeft);

  // The session is held by plain pointer; the connection ends with the session or the section, so
  // the pointer is not used after either is gone.
  connect(&session, &ChallengeSessionController::changed, this, [this, s = &session] { model_->setResult(s->lastResult()); });
  connect(model_, &TeamMissionModel::changed, this, &TeamMissionSection::refresh);
  connect(model_, &TeamMissionModel::message, this,
          [this](const QString& text) { panelparts::showMessage(this, text, TeamMissionModel::kMessageMs); });
  applyColours();
  refresh();
}

void TeamMissionSection::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Show events come again each time the section is hidden and shown; the state is fetched for the
  // first one only.
  if (started_) return;
  started_ = true;
  // After the first frame: the server's state of the challenge.
  QTimer::singleShot(0, this, [this] { model_->fetchState(); });
}

void TeamMissionSection::refresh() {
  const TeamMissionModel& m = *model_;
  const QList<TeamMissionModel::Chip> chips = m.chips();
  // The model has to give at least as many chips as the constructor made, which is three, because
  // its list is read by the same index.
  for (int i = 0; i < chips_.size(); ++i) {
    chips_[i]->setText(chips[i].text());
    // applyColours() reads this property to choose the chip's colour, so it must be set before the
    // call at the end.
    chips_[i]->setProperty("done", chips[i].done);
  }
  const bool loading = m.loading();
  loading_->setVisible(loading);

  const QStringList members = m.memberRows();
  // Many changes leave the members alone, such as a switch of busy(); the labels are then kept.
  if (members != shownMembers_) {
    shownMembers_ = members;
    clearLayout(memberRows_);
    for (const QString& text : members) {
      QLabel* row = plainLabel(text, this, 12);
      row->setObjectName(QStringLiteral("teamMemberRow"));
      memberRows_->addWidget(row);
      // A child made under a visible parent starts hidden.
      row->show();
    }
  }
  const TeamMissionModel::HandIn which = m.handIn();
  handIn_->setText(TeamMissionModel::handInLabel(which));
  handIn_->setVisible(which != TeamMissionModel::HandIn::none);
  // Hand-in, help and ask buttons are all disabled while the model is busy, so a second request
  // cannot be clicked meanwhile.
  handIn_->setEnabled(!m.busy());
  banner_->setText(m.banner());
  banner_->setVisible(!m.banner().isEmpty());
  rebuildHelpRows();
  ask_->setVisible(!loading && m.canAskHelp());
  ask_->setEnabled(!m.busy());
  applyColours();
}

void TeamMissionSection::rebuildHelpRows() {
  const QList<TeamMissionModel::HelpRow> rows = model_->helpRows();
  QString key;
  // The key holds all that a row shows. Request 7 with the text "Budi" gives "7+Budi" while it can
  // be helped and "7-Budi" after, so the row is rebuilt without its button. No requests give an
  // empty key, equal to the initial one, and nothing is built.
  for (const auto& r : rows) key += QString::number(r.id) + QLatin1Char(r.canHelp ? '+' : '-') + r.text + QLatin1Char('\n');
  if (key != shownHelp_) {
    shownHelp_ = key;
    clearLayout(helpRows_);
    for (const auto& r : rows) {
      auto* line = new QHBoxLayout;
      line->setSpacing(8);
      QLabel* text = plainLabel(r.text, this, 12);
      text->setObjectName(QStringLiteral("teamHelpRow"));
      line->addWidget(text, 1);
      text->show();
      if (r.canHelp) {
        auto* help = new EnterPushButton(QStringLiteral("Bantu ✓"), this);
        help->setObjectName(QStringLiteral("teamHelpButton"));
        help->setProperty("requestId", r.id);
        help->setCursor(Qt::PointingHandCursor);
        help->setFont(AppTheme::font(12, QFont::DemiBold));
        // Copied for the click handler, which runs long after the list of rows is gone.
        const qint64 id = r.id;
        connect(help, &QPushButton::clicked, model_, [this, id] { model_->help(id); });
        line->addWidget(help, 0, Qt::AlignVCenter);
        help->show();
      }
      helpRows_->addLayout(line);
    }
  }
  // Tab follows the rows as shown: hand-in, each "Bantu ✓", then "Minta Bantuan Tim".
  QWidget* previous = handIn_;
  // Done on each refresh, also when no row was rebuilt, because busy() is not part of the key.
  for (QPushButton* b : helpButtons()) {
    b->setEnabled(!model_->busy());
    setTabOrder(previous, b);
    previous = b;
  }
  setTabOrder(previous, ask_);
}

// Walks the layout instead of searching the children: buttons of cleared rows are still children
// until they are deleted, and would be listed as well. The layout also gives them from top to
// bottom, as the tab order needs.
QList<QPushButton*> TeamMissionSection::helpButtons() const {
  QList<QPushButton*> out;
  for (int i = 0; i < helpRows_->count(); ++i)
    if (QLayout* line = helpRows_->itemAt(i)->layout())
      for (int j = 0; j < line->count(); ++j)
        if (auto* b = qobject_cast<QPushButton*>(line->itemAt(j)->widget())) out << b;
  return out;
}

QDialog* TeamMissionSection::openAskDialog() {
  // Callers get nullptr while a request is under way.
  if (model_->busy()) return nullptr;
  QVBoxLayout* col = nullptr;
  QDialog* dialog = dialogFrame(window(), dark_, QStringLiteral("Minta Bantuan Tim"), col);
  dialog->setObjectName(QStringLiteral("teamAskDialog"));
  // The dialog is made for the window, not for this section, so the model may be gone when a kind
  // is chosen; the choice then only closes the dialog.
  QPointer<TeamMissionModel> model(model_);
  col->setSpacing(6);
  QPushButton* first = nullptr;
  for (const auto& [kind, label] : TeamMissionModel::helpKinds()) {
    auto* b = new KindButton(label, dialog);
    b->setObjectName(QStringLiteral("helpKind_") + kind);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(AppTheme::font(13));
    b->setMinimumHeight(34);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; background: transparent; color: %1; border: 1px solid %2;"
                                    " border-radius: 8px; padding: 6px 12px; }"
                                    "QPushButton:hover, QPushButton:focus { background: %3; border-color: %4; }")
                         .arg(FcTheme::text(dark_).name(QColor::HexArgb), FcTheme::border(dark_).name(QColor::HexArgb),
                              withAlpha(FcTheme::accent(dark_), 0.14).name(QColor::HexArgb),
                              FcTheme::accent(dark_).name(QColor::HexArgb)));
    // A named copy, because a lambda cannot capture a structured binding before C++20.
    const QString chosen = kind;
    connect(b, &QPushButton::clicked, dialog, [dialog, model, chosen] {
      // Closed before the request goes out, so the dialog is out of the way when the model reports
      // back.
      dialog->accept();
      if (model) model->askHelp(chosen);
    });
    col->addWidget(b);
    if (!first) first = b;
  }
  dialog->setMinimumWidth(340);
  // open() returns at once, so the caller gets a dialog that is still showing; the focus is set
  // after it.
  dialog->open();
  if (first) first->setFocus();
  return dialog;
}

void TeamMissionSection::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  applyColours();
  update();
}

void TeamMissionSection::applyColours() {
  const bool d = dark_;
  const QColor ink = FcTheme::text(d), muted = FcTheme::textMuted(d);
  setInk(icon_, ink);
  setInk(title_, ink);
  setInk(target_, muted);
  setInk(loading_, muted);
  for (QLabel* chip : std::as_const(chips_)) {
    const QColor c = chip->property("done").toBool() ? (d ? QColor(0x81, 0xC7, 0x84) : kGreen) : FcTheme::textMuted(d);
    // HexArgb keeps the alpha in the colour's name. A plain name() would drop it and turn the 12%
    // fill and the 40% border into solid colours.
    chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 9px;"
                                       " padding: 2px 7px; }")
                            .arg(c.name(QColor::HexArgb), withAlpha(c, 0.12).name(QColor::HexArgb),
                                 withAlpha(c, 0.40).name(QColor::HexArgb)));
  }
  for (int i = 0; i < memberRows_->count(); ++i)
    if (auto* l = qobject_cast<QLabel*>(memberRows_->itemAt(i)->widget())) setInk(l, ink);
  // The search by name also finds labels of cleared rows that wait for deletion; they are hidden,
  // so their colour does not matter.
  for (QLabel* l : findChildren<QLabel*>(QStringLiteral("teamHelpRow"))) setInk(l, ink);
  const QColor fire = d ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xB2, 0x4A, 0x00);
  banner_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; }")
                             .arg(fire.name(QColor::HexArgb), withAlpha(kFire, d ? 0.16 : 0.08).name(QColor::HexArgb),
                                  withAlpha(kFire, 0.45).name(QColor::HexArgb)));
  handIn_->setStyleSheet(panelparts::filledButtonSheet(d, true));
  const QString outlined = panelparts::outlinedButtonSheet(d, QStringLiteral("5px 10px"));
  ask_->setStyleSheet(outlined);
  // The help buttons are made without a style of their own and get it here.
  for (QPushButton* b : helpButtons()) b->setStyleSheet(outlined);
}

void TeamMissionSection::paintEvent(QPaintEvent*) { panelparts::paintCardFrame(this, FcTheme::overlaySoft(dark_), dark_); }

QStringList TeamMissionSection::shownTexts() const { return panelparts::shownTexts(this); }
