/*
 * Builds the workbench's dialogs and reports each answer through a callback instead of a return
 * value. makeChoice() and makeRecent() only construct a dialog; choose() and pickRecent() also
 * open it, and askText() fills a request for the shared text dialog. In the two built here, a
 * button or row sets the answered flag, accepts the dialog and passes on its value, while a
 * rejected dialog passes on nullopt.
 */
#include "pages/desktop/qt_workbench_dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "widgets/fc_theme.h"
#include "widgets/text_input_dialog.h"

QDialog* QtWorkbenchDialogs::makeChoice(QWidget* host, bool dark, const QString& title, const QString& text,
                                        const QList<DialogButton>& buttons,
                                        std::function<void(std::optional<int>)> done) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogFrame(host, dark, title, column);
  dialog->setObjectName(QStringLiteral("choiceDialog"));
  auto* body = new QLabel(text, dialog);
  body->setWordWrap(true);
  body->setMinimumWidth(320);
  QPalette bp = body->palette();
  bp.setColor(QPalette::WindowText, FcTheme::textMuted(dark));
  body->setPalette(bp);
  column->addWidget(body);
  column->addSpacing(4);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  // The flag and the callback are shared because every button's handler and the rejected handler
  // need the same ones. They live as long as those connections, well after this function has
  // returned.
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(std::optional<int>)>>(std::move(done));
  // The answer is the button's position in the list, so a caller must read it against the same
  // order: the second button reports 1.
  for (int i = 0; i < buttons.size(); ++i) {
    QPushButton* b = dialogButton(dialog, dark, buttons[i]);
    b->setObjectName(QStringLiteral("choice%1").arg(i));
    row->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, i, answered, shared] {
      *answered = true;
      dialog->accept();
      if (*shared) (*shared)(i);
    });
  }
  column->addLayout(row);
  // Covers Escape and closing the window. accept() does not emit rejected, and the flag adds a
  // second guard against answering twice.
  QObject::connect(dialog, &QDialog::rejected, dialog, [answered, shared] {
    if (!*answered && *shared) (*shared)(std::nullopt);
  });
  return dialog;
}

QDialog* QtWorkbenchDialogs::makeRecent(QWidget* host, bool dark, const QStringList& paths,
                                        std::function<void(std::optional<QString>)> done) {
  QVBoxLayout* column = nullptr;
  QDialog* dialog = dialogFrame(host, dark, QStringLiteral("Recent Files"), column);
  dialog->setObjectName(QStringLiteral("recentDialog"));
  dialog->setFixedWidth(300 + 44);
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
  for (const QString& path : paths) {
    auto* row = new QPushButton(dialog);
    row->setObjectName(QStringLiteral("recentRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(1);
    // Takes the part after the last slash: /work/demo/flow.json shows flow.json. A path without a
    // slash is shown whole.
    auto* name = new QLabel(path.section(QLatin1Char('/'), -1), row);
    QFont nf = name->font();
    nf.setPixelSize(13);
    nf.setWeight(QFont::Medium);
    name->setFont(nf);
    // HexArgb keeps the colour's alpha in the style sheet, which the plain form of name() would
    // drop.
    name->setStyleSheet(QStringLiteral("color:%1;").arg(FcTheme::textMuted(dark).name(QColor::HexArgb)));
    auto* full = new QLabel(row);
    QFont ff = full->font();
    ff.setPixelSize(10);
    full->setFont(ff);
    full->setStyleSheet(QStringLiteral("color:%1;").arg(FcTheme::textFaint(dark).name(QColor::HexArgb)));
    // Measured after setFont(), so the 10-pixel font decides where to cut. Eliding in the middle
    // keeps both the start of the path and the file name. The 280 pixels equal the 300 of the
    // fixed width less 10 of row margin on each side.
    full->setText(full->fontMetrics().elidedText(path, Qt::ElideMiddle, 280));
    full->setToolTip(path);
    // The labels cover the button, so they let mouse events through; otherwise a click on the text
    // would not press the row.
    for (QLabel* l : {name, full}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(name);
    lines->addWidget(full);
    // A push button takes its size hint from its own text and icon, not from a layout inside it,
    // hence the explicit minimum.
    row->setMinimumHeight(row->sizeHint().height() + 12);
    row->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;text-align:left;}"
                                      "QPushButton:hover{background:%2;}")
                           .arg(FcTheme::overlaySoft(dark).name(QColor::HexArgb), FcTheme::tabBg(dark).name(QColor::HexArgb)));
    column->addWidget(row);
    QObject::connect(row, &QPushButton::clicked, dialog, [dialog, path, answered, shared] {
      *answered = true;
      dialog->accept();
      if (*shared) (*shared)(path);
    });
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* close = dialogButton(dialog, dark, {QStringLiteral("Close"), DialogButton::Role::accent});
  close->setObjectName(QStringLiteral("recentClose"));
  buttons->addWidget(close);
  column->addLayout(buttons);
  // Close goes through reject(), so it reports nullopt just as Escape does. With an empty list it
  // is the only button.
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(dialog, &QDialog::rejected, dialog, [answered, shared] {
    if (!*answered && *shared) (*shared)(std::nullopt);
  });
  return dialog;
}

void QtWorkbenchDialogs::choose(const QString& title, const QString& text, const QList<DialogButton>& buttons,
                                std::function<void(std::optional<int>)> done) {
  // open() shows the dialog window-modal and returns at once; the caller continues before there is
  // an answer.
  makeChoice(host_, scope_.isDark(), title, text, buttons, std::move(done))->open();
}

void QtWorkbenchDialogs::askText(const QString& title, const QString& label, const QString& initial,
                                 const QString& okText, std::function<void(std::optional<QString>)> done) {
  // The member function hides the free function of the same name, so the call at the end needs its
  // leading colons to reach the shared dialog instead of recursing.
  TextRequest r;
  r.title = title;
  r.prompt = label;
  r.initial = initial;
  r.okText = okText;
  r.field = TextRequest::Field::bracketLine;
  r.trimmed = true;
  r.dark = scope_.isDark();
  ::askText(host_, r, std::move(done));
}

void QtWorkbenchDialogs::pickRecent(const QStringList& paths, std::function<void(std::optional<QString>)> done) {
  makeRecent(host_, scope_.isDark(), paths, std::move(done))->open();
}
