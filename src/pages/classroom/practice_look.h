#pragma once
// The practice page's own dark look and the small pieces its views are made
// of: cards, status rows, message boxes, buttons, the output panel and the
// rows of a test run. Texts from servers and programs are always plain text.

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QString>
#include <functional>

#include "painters/icons.h"
#include "widgets/flow_layout.h"
#include "services/classroom/practice_page_controller.h"

class QFrame;
class QPushButton;
class QWidget;

namespace practice_look {

inline const QColor kGround(0x12, 0x12, 0x14);
inline const QColor kCard(0x1E, 0x1E, 0x22);
inline const QColor kLine(0x2E, 0x2E, 0x34);
inline const QColor kAmber(0xFF, 0xB3, 0x00);
inline const QColor kText(0xEE, 0xEE, 0xEE);
inline const QColor kMuted(0x9A, 0x9A, 0xA2);
inline const QColor kGreen(0x66, 0xBB, 0x6A);
inline const QColor kRed(0xEF, 0x53, 0x50);
inline const QColor kOrange(0xFF, 0x98, 0x00);
inline const QColor kBlue(0x64, 0xB5, 0xF6);
// The console colours of a run's lines.
inline const QColor kConsoleError(0xF1, 0x4C, 0x4C);
inline const QColor kConsoleWarning(0xE8, 0x93, 0x0C);
inline const QColor kConsoleSuggestion(0xE1, 0xE4, 0xE8);

QString rgba(const QColor& c, int alpha);
QString appBarSheet();
QString scrollSheet(const QString& objectName);
QString fieldSheet();

QLabel* label(const QString& text, QWidget* parent, const QString& style, const QString& name = {});
QLabel* icon(Icon i, const QColor& c, int size, QWidget* parent);
QLabel* badge(const QString& text, const QColor& c, QWidget* parent);
QFrame* card(QWidget* parent, int maxWidth);
// `box` centred in the width, at the top.
QWidget* centred(QWidget* box, int top = 0);
QPushButton* filled(const QString& name, Icon i, const QString& text, QWidget* parent, const QColor& bg = kAmber);
QPushButton* linkButton(const QString& name, Icon i, const QString& text, QWidget* parent, std::function<void()> onClick);
// A tappable card of the task list: title, line, chevron.
QPushButton* taskRow(const QString& name, const QString& title, const QString& line, QWidget* parent);
// A small spinner at the start of a button while it works.
void setBusy(QPushButton* button, bool busy);

struct StatusLine {
  Icon icon;
  QString label, value;
  QColor color;
};
// Rows of an icon, a label and a value at the right end (cut with an ellipsis).
QFrame* statusCard(const QList<StatusLine>& rows, QWidget* parent);
// A tinted box with an icon and a text (the text label is "messageText").
QFrame* messageBox(const QString& name, Icon i, const QString& text, const QColor& c, QWidget* parent);

// The output of a run: header, the lines coloured by kind, the legend.
QWidget* outputCard(const QString& output, bool failed, QWidget* parent);
QWidget* caseRowWidget(const PracticePageController::CaseRow& row, QWidget* parent);

void clearLayout(QLayout* layout);

// One line of plain text cut with an ellipsis at the end when too narrow.
class OneLineLabel : public QLabel {
 public:
  OneLineLabel(const QString& text, QWidget* parent);
  QString fullText() const { return full_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString full_;
};

}  // namespace practice_look
