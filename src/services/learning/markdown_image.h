#pragma once
// Where a Markdown image of the learning texts comes from, and what is
// written under it: a path ending in ".svg" (any case) is a drawing among the
// application's assets, an http(s) address is fetched, anything else is a
// raster asset. Assets live under ":/assets/images/" + the path as written.

#include <QString>

struct MarkdownImage {
  enum class Kind { svg, network, raster };
  Kind kind = Kind::raster;
  QString path;      // the address's path part, else the whole address
  QString source;    // the resource path (":/assets/images/...") or the whole address
  QString caption;   // the title when not empty, else the alt text; may be empty
  double width = 0;  // the width it is drawn at
};

// `available`: the width where the image stands; not a positive finite
// number gives 720.
MarkdownImage resolveMarkdownImage(const QString& address, const QString& title, const QString& alt, double available);
