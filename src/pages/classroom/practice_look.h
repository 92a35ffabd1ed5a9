#pragma once
// The small pieces the practice page's views are made of, beside the dark
// look it shares with the phase exam page: task rows, the output panel and
// the rows of a test run. Texts from servers and programs are
// always plain text.

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QString>
#include <functional>

#include "painters/icons.h"
#include "widgets/flow_layout.h"
#include "services/classroom/practice_page_controller.h"
#include "widgets/dark_look.h"

class QFrame;
class QPushButton;
class QWidget;

namespace practice_look {

// The look itself (colours, labels, cards, buttons) is the dark look the
// phase exam page shares.
using namespace dark_look;

// The console colours of a run's lines.
inline const QColor kConsoleError(0xF1, 0x4C, 0x4C);
inline const QColor kConsoleWarning(0xE8, 0x93, 0x0C);
inline const QColor kConsoleSuggestion(0xE1, 0xE4, 0xE8);

// A tappable card of the task list: title, line, chevron.
QPushButton* taskRow(const QString& name, const QString& title, const QString& line, QWidget* parent);
// A small spinner at the start of a button while it works.
void setBusy(QPushButton* button, bool busy);

// The output of a run: header, the lines coloured by kind, the legend.
QWidget* outputCard(const QString& output, bool failed, QWidget* parent);
QWidget* caseRowWidget(const PracticePageController::CaseRow& row, QWidget* parent);

void clearLayout(QLayout* layout);

}  // namespace practice_look
