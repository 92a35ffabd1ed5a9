#pragma once
// The workbench's stored layout: the fields of the screen that survive a
// restart, how they are read from the preference store (with the fallbacks
// for missing or unusable values) and written back, and the 300 ms debounce
// that turns a burst of changes (a divider drag) into one write.
//
// The layout is read synchronously before the screen is first shown, so no
// change the user makes early can be overwritten by a late load.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "models/edge_routing.h"
#include "services/translation/target_lang.h"

class Preferences;

// Tabs of the sidebar and the bottom panel; the order is the stored integer.
enum class SidebarTab { palette, examples, properties, challenges, videos };
enum class BottomTab { code, console, output };
enum class RibbonStyle { labels, icons };

// The bottom panel's two heights: readable shows at least 15 lines of code
// under the panel's and the editor's bars; compact keeps a few lines.
inline constexpr double kReadableBottomHeight = 420;
inline constexpr double kCompactBottomHeight = 230;

struct WorkbenchLayout {
  double sidebarWidth = 240;
  double simulationWidth = 300;
  double bottomHeight = kReadableBottomHeight;
  bool sidebarCollapsed = false;
  bool simulationCollapsed = false;
  bool showGrid = true;
  bool snapEnabled = true;
  EdgeRenderMode edgeMode = EdgeRenderMode::elbow;
  bool showDebugMarkers = false;
  double panelFontSize = 12;
  SidebarTab sidebarTab = SidebarTab::palette;
  BottomTab bottomTab = BottomTab::code;
  TargetLang targetLang = TargetLang::dart;
  RibbonStyle ribbonStyle = RibbonStyle::icons;

  bool operator==(const WorkbenchLayout&) const = default;
};

// The languages the workbench offers for generated code.
bool isWorkbenchTargetLang(TargetLang lang);

class WorkbenchPrefs : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDebounceMs = 300;

  explicit WorkbenchPrefs(Preferences& store, QObject* parent = nullptr);

  // The stored layout; `initialLang` (a project opening the workbench) wins
  // over the stored language. A language the workbench does not offer gives dart.
  WorkbenchLayout load(std::optional<TargetLang> initialLang = std::nullopt) const;

  // What a save writes: the layout and the view's zoom ("desktop_zoom", never read back).
  using Source = std::function<std::pair<WorkbenchLayout, double>()>;
  void setSource(Source source) { source_ = std::move(source); }

  // Restarts the debounce; the write reads the source when it fires.
  void schedule();
  bool pending() const { return timer_.isActive(); }
  // Writes now (closing the screen), cancelling a pending debounce.
  void saveNow();
  int writeCount() const { return writes_; }

 private:
  Preferences& store_;
  Source source_;
  QTimer timer_;
  int writes_ = 0;
};
