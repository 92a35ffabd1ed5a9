#pragma once
// The texts the learning pages and their PDFs derive from the built-in
// content: the lesson plan's sentence split, time allocation and file name,
// the learning module's PDF name and path, and both PDFs as block lists.

#include <QList>
#include <QString>
#include <QStringList>

#include "models/learning_module.h"
#include "models/lesson_plan.h"
#include "services/learning/pdf_blocks.h"

namespace learning_docs {

// The sentences of a stage description: split at every full stop followed by
// white space (both dropped); empty pieces dropped; the last keeps its stop.
QStringList splitSteps(const QString& text);

// The JP of one meeting as its time allocation opens ("12 JP x 45 menit ..."
// gives 12); 0 when it does not open with a number and "JP".
int meetingJp(const Pertemuan& meeting);
// The JP every meeting of the plan has; 0 when they differ or one is unreadable.
int commonMeetingJp(const ModulAjar& plan);
// "18 pertemuan × 12 JP" (the page) and "18 x 12 JP" (the PDF), the factor
// from the meetings' time allocation; with differing meetings the total:
// "18 pertemuan, 200 JP".
QString allocationText(const ModulAjar& plan);
QString pdfAllocationText(const ModulAjar& plan);

// "Kelas X SMK — 18 pertemuan".
QString sidebarClassLine(const ModulAjar& plan);
// "<subject> · Kelas X SMK · Pertemuan 1 dari 18" for the meeting at `index`.
QString topBarSubtitle(const ModulAjar& plan, int index);

// "RPP_X_" + the element with every blank an underscore + ".pdf".
QString lessonPlanPdfName(const ModulAjar& plan);

// The module title with every space an underscore, + ".pdf"; other
// characters stay ("Logika_&_Algoritma.pdf").
QString modulePdfName(const QString& title);
// `baseDir` + "/" + modulePdfName(title).
QString modulePdfPath(const QString& baseDir, const QString& title);

// The lesson plan's document: "MODUL AJAR", general information, learning
// outcome, then every meeting with its sections.
QList<PdfBlock> lessonPlanPdfBlocks(const ModulAjar& plan);
// One meeting's blocks.
QList<PdfBlock> meetingPdfBlocks(const Pertemuan& meeting);

// A module's document: its title (bold, 22 pt, #00695C), the summary
// justified, a 12 pt gap, then the Markdown rendered as Markdown.
QList<PdfBlock> modulePdfBlocks(const Module& module);

}  // namespace learning_docs
