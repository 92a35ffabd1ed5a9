/*
 * Translates the workbench layout to and from keys of the preference store. load builds a complete
 * layout with a fallback for each field, so callers need not handle missing values. schedule only
 * starts a timer; its timeout runs saveNow, which asks the source for the current layout and zoom
 * and writes every key. The source therefore has to be set before a save can write anything.
 */
#include "controllers/desktop/workbench_prefs.h"

#include <algorithm>
#include <cmath>

#include "services/core/preferences.h"

namespace {
// These keys tie load to saveNow and to what users already have stored: after a rename, load no
// longer finds the old value and uses the default.
const QString kSidebarWidth = QStringLiteral("desktop_sidebar_width");
const QString kSimulationWidth = QStringLiteral("desktop_simulation_width");
const QString kBottomHeight = QStringLiteral("desktop_bottom_height");
const QString kSidebarCollapsed = QStringLiteral("desktop_sidebar_collapsed");
const QString kSimulationCollapsed = QStringLiteral("desktop_simulation_collapsed");
const QString kShowGrid = QStringLiteral("desktop_show_grid");
const QString kSnapEnabled = QStringLiteral("desktop_snap_enabled");
const QString kEdgeMode = QStringLiteral("desktop_edge_mode");
const QString kDebugMarkers = QStringLiteral("desktop_show_debug_markers");
const QString kPanelFontSize = QStringLiteral("desktop_panel_font_size");
const QString kSidebarTab = QStringLiteral("desktop_sidebar_tab");
const QString kBottomTab = QStringLiteral("desktop_bottom_tab");
const QString kTargetLang = QStringLiteral("desktop_target_lang");
const QString kZoom = QStringLiteral("desktop_zoom");
const QString kRibbonStyle = QStringLiteral("desktop_ribbon_style");

// A size stored as a whole number reads as well as a real; anything else
// (text, a value that is not finite) keeps the default.
double readReal(const Preferences& p, const QString& key, double def) {
  if (auto v = p.real(key); v && std::isfinite(*v)) return *v;
  if (auto v = p.integer(key)) return double(*v);
  return def;
}
}  // namespace

// load replaces a language that fails this test by dart, so a newly offered language has to be
// added here too.
bool isWorkbenchTargetLang(TargetLang lang) {
  return lang == TargetLang::dart || lang == TargetLang::python || lang == TargetLang::c || lang == TargetLang::cpp ||
         lang == TargetLang::pascal;
}

WorkbenchPrefs::WorkbenchPrefs(Preferences& store, QObject* parent) : QObject(parent), store_(store) {
  // Single shot, so one burst of changes ends in one timeout and not in a repeating save.
  timer_.setSingleShot(true);
  timer_.setInterval(kDebounceMs);
  connect(&timer_, &QTimer::timeout, this, &WorkbenchPrefs::saveNow);
}

WorkbenchLayout WorkbenchPrefs::load(std::optional<TargetLang> initialLang) const {
  const Preferences& p = store_;
  WorkbenchLayout l;
  // The fallbacks passed in these reads replace the initialisers in WorkbenchLayout, so a changed
  // default has to be changed in both places.
  l.sidebarWidth = readReal(p, kSidebarWidth, 240);
  l.simulationWidth = readReal(p, kSimulationWidth, 300);
  // A first start opens the code readable (15 lines at 1280x800); a small
  // window shows less, as the page caps the panel to leave the canvas room.
  l.bottomHeight = readReal(p, kBottomHeight, kReadableBottomHeight);
  l.sidebarCollapsed = p.getBool(kSidebarCollapsed, false);
  l.simulationCollapsed = p.getBool(kSimulationCollapsed, false);
  l.showGrid = p.getBool(kShowGrid, true);
  l.snapEnabled = p.getBool(kSnapEnabled, true);
  // Only the exact text "straight" selects straight; a missing key or another text gives elbow.
  // The ribbon style below treats "labels" the same way.
  l.edgeMode = p.string(kEdgeMode) == QStringLiteral("straight") ? EdgeRenderMode::straight : EdgeRenderMode::elbow;
  l.showDebugMarkers = p.getBool(kDebugMarkers, false);
  l.panelFontSize = readReal(p, kPanelFontSize, 12);
  // Clamped before the cast, so the result is a real enumerator: a stored 7 becomes 4 (videos) and
  // -1 becomes 0 (palette). The upper bound is the last tab's number and has to grow with the
  // enum, here and for the bottom tab.
  l.sidebarTab = SidebarTab(std::clamp<qint64>(p.integer(kSidebarTab).value_or(0), 0, 4));
  l.bottomTab = BottomTab(std::clamp<qint64>(p.integer(kBottomTab).value_or(0), 0, 2));
  if (auto lang = p.string(kTargetLang)) l.targetLang = targetLangFromName(*lang);
  l.ribbonStyle = p.string(kRibbonStyle) == QStringLiteral("labels") ? RibbonStyle::labels : RibbonStyle::icons;
  // Comes after the stored language so that it wins, and before the test so that a project
  // language the workbench does not offer also ends as dart.
  if (initialLang) l.targetLang = *initialLang;
  if (!isWorkbenchTargetLang(l.targetLang)) l.targetLang = TargetLang::dart;
  return l;
}

// Starting a running QTimer restarts it: calls at 0, 100 and 200 ms lead to one write at about 500
// ms.
void WorkbenchPrefs::schedule() { timer_.start(); }

void WorkbenchPrefs::saveNow() {
  // Stopped first, so a direct call does not leave a timeout behind that would write the same
  // values again.
  timer_.stop();
  // Without a source there is nothing to write; the pending debounce is cancelled all the same and
  // the write is not counted.
  if (!source_) return;
  const auto [l, zoom] = source_();
  Preferences& p = store_;
  p.setDouble(kSidebarWidth, l.sidebarWidth);
  p.setDouble(kSimulationWidth, l.simulationWidth);
  p.setDouble(kBottomHeight, l.bottomHeight);
  p.setBool(kSidebarCollapsed, l.sidebarCollapsed);
  p.setBool(kSimulationCollapsed, l.simulationCollapsed);
  p.setBool(kShowGrid, l.showGrid);
  p.setBool(kSnapEnabled, l.snapEnabled);
  // These words must match the ones load compares with, or the choice is lost at the next start.
  p.setString(kEdgeMode, l.edgeMode == EdgeRenderMode::elbow ? QStringLiteral("elbow") : QStringLiteral("straight"));
  p.setBool(kDebugMarkers, l.showDebugMarkers);
  p.setDouble(kPanelFontSize, l.panelFontSize);
  p.setInt(kSidebarTab, int(l.sidebarTab));
  p.setInt(kBottomTab, int(l.bottomTab));
  p.setString(kTargetLang, targetLangName(l.targetLang));
  p.setDouble(kZoom, zoom);
  p.setString(kRibbonStyle, l.ribbonStyle == RibbonStyle::labels ? QStringLiteral("labels") : QStringLiteral("icons"));
  ++writes_;
}
