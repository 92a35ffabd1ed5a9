#pragma once
// The hover card's logic: which diagnostics and which symbol a pointer
// offset shows, the card's content key (an unchanged key keeps the card as it
// is) and where the card goes in the window.

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

namespace hover {

inline constexpr int cardWidth = 360;

// The diagnostics whose range holds the offset, in list order: the card
// speaks only of what lies under the pointer.
QList<DartDiagnostic> diagnosticsAt(const QList<DartDiagnostic>& diagnostics, int offset);

// The offset is a character of a name or a number: only there is a symbol described.
bool insideWord(const QString& text, int offset);

QString contentKey(const QList<DartDiagnostic>& diagnostics, const std::optional<DartHoverInfo>& info);

// The card's top-left in a window of (width, height) for a pointer at (x, y).
QPointF cardPosition(double x, double y, double width, double height);

// "fungsi", "variabel", ... of a declaration kind.
QString kindWord(DartSymKind kind);

}  // namespace hover
