/*
 * Tracks the open tabs, their texts and which of them are unsaved. The current file's live text is
 * in buffer and may be newer than its entry in tabBuffers, so opening, switching, closing and
 * forgetting stash it first. A tab is dirty while its text differs from savedContent. currentFile
 * and activeTab must point at the same file, because stashCurrent takes its key from the index.
 */
#include "services/projects/project_tabs.h"

QString ProjectTabs::bufferFor(const QString& name) const {
  if (currentFile && *currentFile == name) return buffer;
  return tabBuffers.value(name);
}

bool ProjectTabs::isDirty(const QString& name) const {
  if (!openTabs.contains(name)) return false;
  const auto it = savedContent.constFind(name);
  // A tab without a saved text counts as dirty, even when it is empty.
  return it == savedContent.constEnd() || *it != bufferFor(name);
}

bool ProjectTabs::hasUnsavedChanges() const {
  for (const QString& name : openTabs)
    if (isDirty(name)) return true;
  return false;
}

QStringList ProjectTabs::dirtyTabs() const {
  QStringList out;
  for (const QString& name : openTabs)
    if (isDirty(name)) out.append(name);
  return out;
}

void ProjectTabs::stashCurrent() {
  if (currentFile && activeTab >= 0 && activeTab < openTabs.size()) tabBuffers.insert(openTabs.at(activeTab), buffer);
}

// Opening a file that already has a tab reuses that tab and replaces its text, edits included.
void ProjectTabs::openLoaded(const QString& name, const QString& text) {
  stashCurrent();
  savedContent.insert(name, text);
  currentFile = name;
  buffer = text;
  if (!openTabs.contains(name)) openTabs.append(name);
  activeTab = int(openTabs.indexOf(name));
  tabBuffers.insert(name, text);
}

bool ProjectTabs::switchTo(int index) {
  if (index < 0 || index >= openTabs.size()) return false;
  stashCurrent();
  activeTab = index;
  currentFile = openTabs.at(index);
  buffer = tabBuffers.value(*currentFile);
  return true;
}

bool ProjectTabs::close(int index) {
  if (index < 0 || index >= openTabs.size()) return false;
  stashCurrent();
  const QString name = openTabs.takeAt(index);
  tabBuffers.remove(name);
  if (openTabs.isEmpty()) {
    currentFile.reset();
    buffer.clear();
    activeTab = -1;
    return true;
  }
  // The left neighbour becomes active whichever tab was closed: closing index 2 activates 1, and
  // closing 0 activates the new first tab.
  activeTab = index == 0 ? 0 : index - 1;
  currentFile = openTabs.at(activeTab);
  buffer = tabBuffers.value(*currentFile);
  return true;
}

void ProjectTabs::forget(const QString& name) {
  stashCurrent();
  const bool wasCurrent = currentFile && *currentFile == name;
  savedContent.remove(name);
  tabBuffers.remove(name);
  const int i = int(openTabs.indexOf(name));
  if (i >= 0) {
    openTabs.removeAt(i);
    // Removing a tab to the left shifts the active one: with a, b, c open and c active at 2,
    // forgetting a moves it to 1.
    if (i < activeTab) --activeTab;
    if (activeTab >= openTabs.size()) activeTab = int(openTabs.size()) - 1;
  }
  if (wasCurrent) {
    if (activeTab >= 0 && activeTab < openTabs.size()) {
      currentFile = openTabs.at(activeTab);
      buffer = tabBuffers.value(*currentFile);
    } else {
      currentFile.reset();
      buffer.clear();
    }
  }
}

// Leaves savedContent alone, so a different text makes an open tab dirty.
void ProjectTabs::setText(const QString& name, const QString& text) {
  if (currentFile && *currentFile == name) buffer = text;
  if (openTabs.contains(name)) tabBuffers.insert(name, text);
}

void ProjectTabs::clear() { *this = ProjectTabs(); }
