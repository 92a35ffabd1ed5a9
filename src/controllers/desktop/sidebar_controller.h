#pragma once
// SidebarController: the sidebar's logic without widgets — the palette's
// hovered and pinned items, the connection tool under the pointer, what the
// description card says, and inserting a built-in example through the page's
// document queue (asking first, as New does).

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AppLocalizations;
class DocOpQueue;
class DocumentController;
class ExampleViewHost;
class WorkbenchController;

struct PaletteInfoCard {
  QString title;
  QString description;
  bool learnLink = false;  // only for palette items
};

class SidebarController : public QObject {
  Q_OBJECT
 public:
  SidebarController(WorkbenchController& wb, DocumentController& doc, DocOpQueue& queue, QObject* parent = nullptr);

  // The interface language and the canvas the examples are centred in.
  std::function<const AppLocalizations&()> localizations;
  std::function<const ExampleViewHost*()> viewHost;

  // The description of palette item i (0..7).
  static QString paletteDescription(int index);

  int hoveredPaletteIndex() const { return hovered_; }
  int pinnedPaletteIndex() const { return pinned_; }
  void setHoveredPalette(int index);
  // A click pins the item, or unpins it when it is pinned.
  void clickPalette(int index);
  void enterTool(const QString& label, const QString& hint);
  void leaveTool(const QString& label);
  std::optional<QString> hoverToolLabel() const { return toolLabel_; }
  PaletteInfoCard infoCard() const;

  // True when the chart was replaced by the example. Only the last
  // insertion requested sets the title and fits the view.
  QFuture<bool> insertExample(const QString& key);
  int exampleInsertSeq() const { return seq_; }

 Q_SIGNALS:
  void changed();
  // A later frame should fit the view again (after the canvas has laid out).
  void fitRequested(int ticket);

 private:
  WorkbenchController& wb_;
  DocumentController& doc_;
  DocOpQueue& queue_;
  int hovered_ = -1;
  int pinned_ = -1;
  std::optional<QString> toolLabel_;
  std::optional<QString> toolHint_;
  int seq_ = 0;
};
