#pragma once
// The code editor's dialogs and bottom sheets (bottom-anchored dialogs):
// go to line, explanations, references, rename, the guide and the palette
// picker. All open without a nested event loop and answer through callbacks.

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QMenu;
class QWidget;
struct EditorPalette;

// The editor's popup menus in the palette's popup colours, entries 48
// pixels high.
void styleEditorMenu(QMenu* menu, const EditorPalette& palette);

// The palette's 30 x 18 swatch: background, border and three stripes.
QIcon paletteSwatchIcon(const EditorPalette& palette);

QDialog* openGoToLineDialog(QWidget* parent, const QString& text, int currentLine,
                            std::function<void(int line)> onLine);
QDialog* showExplainDialog(QWidget* parent, const QString& title, const QString& emphasised, const QString& body);

struct ReferenceRow {
  int line = 1;  // 1-based
  QString text;
  int offset = 0;
};
QDialog* showReferencesSheet(QWidget* parent, const QString& name, const QList<ReferenceRow>& rows,
                             const EditorPalette& palette, std::function<void(int offset)> onPick);
QDialog* showRenameDialog(QWidget* parent, const QString& currentName, std::function<void(const QString&)> onName);
QDialog* showGuideSheet(QWidget* parent, bool wide, const EditorPalette& palette);
QDialog* showThemeSheet(QWidget* parent, const EditorPalette& current,
                        std::function<void(const EditorPalette&)> onPick);

// The guide's five topics (title, body) for a wide or a narrow window.
struct GuideTopic {
  QString title;
  QString body;
};
QList<GuideTopic> guideTopics(bool wide);
