#pragma once
// The colour scheme of the desktop look: named colours with a dark and a light
// value. Panels take their colours from here rather than from the toolkit's
// palette, so both appearances are fixed by this one table. The value is
// chosen anew at every use from the theme in force (nothing is cached).
//
//   QColor c = FcTheme::accent(scope.isDark());

#include <QColor>

class FcTheme {
 public:
#define QV_FC_COLOUR(name, dark, light) \
  static QColor name(bool isDark) { return QColor::fromRgba(isDark ? (dark) : (light)); }
  QV_FC_COLOUR(pageBg, 0xFF1E1E2Eu, 0xFFF2F4F9u)
  QV_FC_COLOUR(panelBg, 0xFF2D2D3Fu, 0xFFFFFFFFu)
  QV_FC_COLOUR(canvasBg, 0xFF2D2D3Fu, 0xFFF8FAFDu)
  QV_FC_COLOUR(chromeBg, 0xFF252540u, 0xFFE9EDF6u)
  QV_FC_COLOUR(statusBg, 0xFF1A1A2Eu, 0xFFE3E8F2u)
  QV_FC_COLOUR(tabBg, 0xFF3D3D5Cu, 0xFFE4E9F4u)
  QV_FC_COLOUR(accent, 0xFF64FFDAu, 0xFF00796Bu)
  QV_FC_COLOUR(text, 0xFFFFFFFFu, 0xFF1E2433u)
  QV_FC_COLOUR(textMuted, 0xB3FFFFFFu, 0xFF5B6478u)
  QV_FC_COLOUR(textDim, 0x8AFFFFFFu, 0xFF626C7Du)
  QV_FC_COLOUR(textFaint, 0x62FFFFFFu, 0xFF64748Bu)
  QV_FC_COLOUR(border, 0x1FFFFFFFu, 0xFFBAC4D7u)
  QV_FC_COLOUR(borderStrong, 0x3DFFFFFFu, 0xFFAEB8CCu)
  QV_FC_COLOUR(grid, 0x1AFFFFFFu, 0x12000000u)
  QV_FC_COLOUR(overlaySoft, 0x0AFFFFFFu, 0x0A000000u)
  QV_FC_COLOUR(edgeColor, 0xFF9AA3B8u, 0xFF4B5870u)
  QV_FC_COLOUR(hoverEdge, 0xD9FFFFFFu, 0xFF334155u)
  QV_FC_COLOUR(travelingArrow, 0xFFFFFFFFu, 0xFF0F172Au)
  QV_FC_COLOUR(minimapBg, 0xCC1E1E2Eu, 0xFFE8ECF5u)
  QV_FC_COLOUR(editorBgOuter, 0xFF0D1117u, 0xFFF7FAFDu)
  QV_FC_COLOUR(editorBg, 0xFF161B22u, 0xFFFBFDFFu)
  QV_FC_COLOUR(editorCodeText, 0xFFE6EDF3u, 0xFF24292Fu)
  QV_FC_COLOUR(variableBoxBg, 0x42000000u, 0xFFEEF2F8u)
  QV_FC_COLOUR(variableText, 0xFFFFD54Fu, 0xFF7A5200u)
#undef QV_FC_COLOUR
};
