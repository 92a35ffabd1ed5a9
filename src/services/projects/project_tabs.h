#pragma once
// The open files of the workspace: tabs in order, the text of each, the one
// in the editor, and each file's text as last read from or written to disk.
// The current file's live text is `buffer`; the other tabs keep theirs in
// `tabBuffers`. A tab is dirty when its text differs from its saved text (a
// file never read or written counts as dirty). Every index is checked.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class ProjectTabs {
 public:
  QStringList openTabs;
  QHash<QString, QString> tabBuffers;
  int activeTab = -1;
  QHash<QString, QString> savedContent;
  std::optional<QString> currentFile;
  QString buffer;

  bool isOpen(const QString& name) const { return openTabs.contains(name); }
  // `buffer` for the current file, else its tab text, else "".
  QString bufferFor(const QString& name) const;
  bool isDirty(const QString& name) const;
  bool hasUnsavedChanges() const;
  QStringList dirtyTabs() const;

  // Puts `buffer` into the active tab's slot before another tab takes over.
  void stashCurrent();
  // A file read from disk becomes current in its tab (a new one when needed).
  void openLoaded(const QString& name, const QString& text);
  // Makes tab i current without reading the disk; false for a bad index.
  bool switchTo(int index);
  // Closes tab i; its left neighbour (or the first tab) becomes current.
  bool close(int index);
  // A deleted file leaves the tabs; the tab at the same place becomes current.
  void forget(const QString& name);
  // Records a text as written to disk.
  void markSaved(const QString& name, const QString& text) { savedContent.insert(name, text); }
  // Sets the live text of an open file (the editor's or a tab's).
  void setText(const QString& name, const QString& text);
  void clear();
};
