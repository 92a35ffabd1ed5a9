#pragma once
// The application's line icons: one table of glyphs drawn with the painter on
// a 24-unit grid, so every screen looks the same without an icon theme (and
// offscreen). A picture is drawn once here; screens choose the glyph, its
// colour and the weight of its line.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

enum class Icon {
  none,  // draws nothing: a button or chip without an icon
  // files and documents
  file, document, article, newFile, open, folder, folderOpen, newFolder, save, saveAll, importFile, download,
  sourceFile, image, pdf, printer,
  // editing
  undo, redo, copy, paste, duplicate, trash, selectAll, rename, format, comment, sort, transform, split, autoFix,
  search, findReplace, searchList, textFields, textDecrease, textIncrease, numberedList, bulletedList,
  // arrangement and the canvas
  alignLeft, alignRight, alignTop, alignBottom, distributeH, distributeV, toFront, toBack, tree, chart,
  insertChart, connectedBoxes, link, linkOff, autoConnect, hand, pencil, grid, gridOff, snapGrid, freehand, elbow,
  straight, elbowRoute, straightArrow, fitScreen, shapes,
  // navigation
  back, forward, refresh, chevronLeft, chevronRight, expandMore, expandLess, unfoldMore, unfoldLess, arrowUp, arrowDown,
  openInNew, jumpToPage, menu, more, close, plus, minus, addCircle, tab, login,
  fullscreen, fullscreenExit, dockBottom, dockRight, mapFilled, mapOutline,
  // running
  play, playCircle, stop, pause, skip, skipBack, skipNext, debugOn, debugOff, terminal, output, code, function,
  klass, category, timer, clock, history,
  // state and messages
  check, checkCircle, circleOutline, info, help, quiz, error, warning, report, blocked, lock, lockOpen, bell,
  lightbulb, bulb, sparkle, star, starOutline,
  // learning and settings
  book, school, lessonPlan, progress, trophy, flag, flask, video, videoLibrary, admin, settings, tune, palette,
  theme, labels, globe, lightMode, darkMode,
  // the phone editor's own
  magnet, zoomIn, zoomOut, flame, inputArrow, variables,
  // the learning screens' own
  wrench, target, person, tools, clipboard, checkCircleOutline, checkCircleCut,
};

// The weight of an icon's line in grid units, and the thinnest it may get in
// device pixels when the icon is drawn small.
struct IconStroke {
  double units = 2.0;
  double minPixels = 0;
};
inline constexpr IconStroke kIconRegular{2.0, 0};
inline constexpr IconStroke kIconLight{1.8, 0};       // the ribbon, the sidebar and the workspace
inline constexpr IconStroke kIconPanel{2.0, 1.2};     // the workbench panels' small buttons

// The glyph centred in the largest square of `box`, in `color`.
void paintIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& color, IconStroke stroke = kIconRegular);

// The glyph on a transparent square of `size` logical pixels (cached).
QPixmap iconPixmap(Icon icon, const QColor& color, int size, qreal devicePixelRatio = 2.0,
                   IconStroke stroke = kIconRegular);

// How an icon set is made up: which pixmaps it holds beside the 2x one.
enum class IconSetKind {
  doubleOnly,     // the 2x pixmap; Qt scales it and greys it when disabled
  sharp,          // 1x and 2x pixmaps, so small icons stay crisp on ordinary screens
  fadedDisabled,  // the 2x pixmap and a faded copy for the disabled state
};
QIcon iconSet(Icon icon, const QColor& color, int size, IconSetKind kind, IconStroke stroke = kIconRegular);

// The glyph's name in the table ("copy", "playCircle"): for tests and tools.
const char* iconName(Icon icon);
int iconCount();
