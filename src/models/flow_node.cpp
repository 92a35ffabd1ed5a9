/*
 * Builds flowchart node records, converts them to and from JSON, and derives meaning from their
 * shape, title and payload text. Every way of making a node ends in one of two constructors, which
 * both draw a fresh number from one shared counter; only the public one can log a creation.
 * Reading fills a quietly built node field by field after the checks have passed, so a bad field
 * throws before a node exists. The text rules build on each other: the input prompt falls back on
 * the derived variable name, which in turn skips prompt words.
 */
#include "models/flow_node.h"

#include <QRegularExpression>
#include <atomic>
#include <cmath>
#include <initializer_list>

#include "services/core/logging.h"

namespace {

// Indexed by the enum's integer value, so the order must match FlowNodeShape. A new shape needs an
// entry here and a higher bound in flowNodeShapeFromName.
const QString kShapeNames[] = {QStringLiteral("rectangle"), QStringLiteral("rounded"),
                               QStringLiteral("diamond"),   QStringLiteral("circle"),
                               QStringLiteral("parallelogram"), QStringLiteral("hexagon")};

QString fixed1(double v) { return QString::number(v, 'f', 1); }

void logCreation(const FlowNode& n) {
  // The texts go into one multi-argument arg() call, which substitutes in a single pass. With
  // chained calls, a title containing "%3" would be taken for a placeholder.
  qCDebug(lcFlow).noquote() << QStringLiteral("FlowNode created id=%1 title=\"%2\" shape=%3 pos=(%4, %5)")
                                   .arg(n.id)
                                   .arg(n.title, flowNodeShapeName(n.shape), fixed1(n.position.x()),
                                        fixed1(n.position.y()));
}

// Words as the input rules see them.
QStringList wordsOf(const QString& text) {
  // Not anchored, so digits before a letter are dropped: "total2, 3rd" gives "total2" and "rd".
  // Text without ASCII letters or underscores gives an empty list.
  static const QRegularExpression re(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  QStringList words;
  auto it = re.globalMatch(text);
  while (it.hasNext()) words << it.next().captured(0);
  return words;
}

bool isPromptWord(const QString& word) {
  const QString w = word.toLower();
  return w == QLatin1String("input") || w == QLatin1String("masukkan") || w == QLatin1String("masuk") ||
         w == QLatin1String("masukan") || w == QLatin1String("enter");
}

// A non-finite coordinate would be written as null and make the file
// unreadable; it is written as 0 instead.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

quint64 nextRecordIdentity() {
  // Atomic, so nodes made on several threads still get distinct numbers. The first number handed
  // out is 1.
  static std::atomic<quint64> counter{0};
  return ++counter;
}

QString flowNodeShapeName(FlowNodeShape shape) { return kShapeNames[int(shape)]; }

std::optional<FlowNodeShape> flowNodeShapeFromName(const QString& name) {
  for (int i = 0; i < 6; ++i)
    if (kShapeNames[i] == name) return FlowNodeShape(i);
  return std::nullopt;
}

FlowMetadata::FlowMetadata(std::initializer_list<Entry> entries) {
  // Going through insert keeps keys unique: {a:1, b:2, a:3} becomes a:3, b:2, with a still in
  // first place.
  for (const auto& e : entries) insert(e.first, e.second);
}

void FlowMetadata::insert(const QString& key, const QString& value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = value;
      return;
    }
  entries_.append({key, value});
}

std::optional<QString> FlowMetadata::value(const QString& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return std::nullopt;
}

QString FlowMetadata::value(const QString& key, const QString& fallback) const {
  // The fallback stands in only for an absent key; a stored empty value is returned as it is.
  return value(key).value_or(fallback);
}

FlowNode::FlowNode(NodeId id_, QPointF position_, QString title_, quint32 color_, FlowNodeShape shape_,
                   std::optional<QString> payload_, std::optional<QString> ioMode_,
                   std::optional<FlowMetadata> metadata_, std::optional<QSizeF> layoutSize_,
                   std::optional<QSizeF> customSize_, bool suppressCreationLog)
    : id(id_),
      position(position_),
      title(std::move(title_)),
      color(color_),
      shape(shape_),
      payload(std::move(payload_)),
      ioMode(std::move(ioMode_)),
      metadata(std::move(metadata_)),
      layoutSize(layoutSize_),
      customSize(customSize_),
      recordId_(nextRecordIdentity()) {
  if (!suppressCreationLog) logCreation(*this);
}

// Delegates to the quiet constructor, so default nodes created by a container write no log lines.
// Each still uses up a record number.
FlowNode::FlowNode() : FlowNode(Quiet{}, 0, QPointF(), QString(), 0, FlowNodeShape::rectangle) {}

// Leaves all optional fields empty; copyWith and fromJson set them afterwards.
FlowNode::FlowNode(Quiet, NodeId id_, QPointF position_, QString title_, quint32 color_, FlowNodeShape shape_)
    : id(id_), position(position_), title(std::move(title_)), color(color_), shape(shape_),
      recordId_(nextRecordIdentity()) {}

QSizeF FlowNode::effectiveSize() const {
  if (customSize) return *customSize;
  if (layoutSize) return *layoutSize;
  return kDefaultNodeSize;
}

QRectF FlowNode::boundingRect() const {
  const QSizeF s = effectiveSize();
  // Converts the centre to a top-left corner: a node at (100, 100) with the default 180 by 100
  // size starts at (10, 50).
  return QRectF(position.x() - s.width() / 2, position.y() - s.height() / 2, s.width(), s.height());
}

bool FlowNode::isStart() const {
  return (shape == FlowNodeShape::rounded || shape == FlowNodeShape::circle) && isStartTitle(title);
}

bool FlowNode::isStop() const {
  return (shape == FlowNodeShape::rounded || shape == FlowNodeShape::circle) && isStopTitle(title);
}

FlowNode FlowNode::copyWith(const FlowNodeChanges& c) const {
  // The quiet constructor gives the copy its own record number, so isSameRecord is false between
  // the copy and its source even when no field changes.
  FlowNode n(Quiet{}, c.id.value_or(id), c.position.value_or(position), c.title.value_or(title),
             c.color.value_or(color), c.shape.value_or(shape));
  n.payload = c.payload ? c.payload : payload;
  n.ioMode = c.ioMode ? c.ioMode : ioMode;
  n.metadata = metadata;
  n.layoutSize = c.layoutSize ? c.layoutSize : layoutSize;
  n.customSize = c.customSize ? c.customSize : customSize;
  return n;
}

Json FlowNode::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["x"] = finiteOrZero(position.x());
  j["y"] = finiteOrZero(position.y());
  j["title"] = qv::toJson(title);
  j["color"] = quint64(color);
  j["shape"] = qv::toJson(flowNodeShapeName(shape));
  j["payload"] = payload ? qv::toJson(*payload) : Json(nullptr);
  j["ioMode"] = ioMode ? qv::toJson(*ioMode) : Json(nullptr);
  if (metadata) {
    Json m = Json::object();
    for (const auto& [k, v] : metadata->entries()) m[k.toStdString()] = v.toStdString();
    j["metadata"] = std::move(m);
  }
  // Unlike payload and ioMode, an absent custom size leaves its keys out instead of writing null.
  if (customSize) {
    j["customWidth"] = finiteOrZero(customSize->width());
    j["customHeight"] = finiteOrZero(customSize->height());
  }
  return j;
}

FlowNode FlowNode::fromJson(const Json& j) {
  if (!j.is_object()) throw qv::JsonError("node: expected object, got " + std::string(qv::jsonKindName(qv::jsonKind(j))));
  const NodeId id = qv::requireInt(j, "id");
  const double x = qv::requireNumber(j, "x");
  const double y = qv::requireNumber(j, "y");
  const QString title = qv::requireString(j, "title");
  const Json& colorValue = qv::requireField(j, "color");
  quint32 color = 0;
  // Unsigned is tested first because the integer test also accepts unsigned values. Only the low
  // 32 bits are kept, so a colour stored as a negative number still reads correctly: -16777216
  // becomes 0xFF000000.
  if (colorValue.is_number_unsigned())
    color = quint32(colorValue.get<quint64>() & 0xFFFFFFFFull);
  else if (colorValue.is_number_integer())
    color = quint32(quint64(colorValue.get<qint64>()) & 0xFFFFFFFFull);
  else
    (void)qv::expectInt(colorValue, QStringLiteral("field \"color\""));  // throws with the usual message
  FlowNodeShape shape = FlowNodeShape::rectangle;
  // A missing or unknown shape name gives a rectangle instead of an error.
  if (auto name = qv::optionalString(j, "shape")) shape = flowNodeShapeFromName(*name).value_or(FlowNodeShape::rectangle);
  auto payload = qv::optionalString(j, "payload");
  auto ioMode = qv::optionalString(j, "ioMode");

  std::optional<FlowMetadata> metadata;
  // A null metadata field counts as absent; any other non-object value throws.
  if (auto it = j.find("metadata"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) throw qv::JsonError("field \"metadata\": expected object");
    FlowMetadata m;
    for (auto e = it->begin(); e != it->end(); ++e)
      m.insert(QString::fromStdString(e.key()),
               qv::expectString(e.value(), QStringLiteral("metadata \"%1\"").arg(QString::fromStdString(e.key()))));
    metadata = std::move(m);
  }
  std::optional<QSizeF> customSize;
  const auto cw = qv::optionalNumber(j, "customWidth");
  const auto ch = qv::optionalNumber(j, "customHeight");
  // Both dimensions are needed. With only one present the size stays unset and effectiveSize falls
  // back to its other sources.
  if (cw && ch) customSize = QSizeF(*cw, *ch);

  FlowNode n(Quiet{}, id, QPointF(x, y), title, color, shape);
  n.payload = std::move(payload);
  n.ioMode = std::move(ioMode);
  n.metadata = std::move(metadata);
  n.customSize = customSize;
  qCDebug(lcFlow).noquote() << QStringLiteral("FlowNode.fromJson id=%1 title=\"%2\" shape=%3")
                                   .arg(n.id)
                                   .arg(n.title, flowNodeShapeName(n.shape));
  return n;
}

namespace {

// Whether the title, trimmed and in lower case, is one of `words` (all lower
// case ASCII). Plain ASCII titles are compared in place; others take the
// full Unicode lower-casing, whose special cases can change a title's length.
bool titleIsOneOf(const QString& text, std::initializer_list<QLatin1String> words) {
  const QStringView t = QStringView(text).trimmed();
  bool ascii = true;
  for (QChar c : t)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (!ascii) {
    const QString lower = t.toString().toLower();
    for (QLatin1String w : words)
      if (lower == w) return true;
    return false;
  }
  for (QLatin1String w : words) {
    // Equal lengths keep w[i] in range and make reaching the end a whole-word match. An empty
    // title matches nothing, since no listed word is empty.
    if (w.size() != t.size()) continue;
    qsizetype i = 0;
    while (i < t.size()) {
      char16_t c = t[i].unicode();
      // Shifts only A to Z, so "Start" compares as "start" without allocating a lowered copy.
      if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
      if (c != char16_t(uchar(w[i].toLatin1()))) break;
      ++i;
    }
    if (i == t.size()) return true;
  }
  return false;
}

}  // namespace

bool isStartTitle(const QString& text) {
  return titleIsOneOf(text, {QLatin1String("start"), QLatin1String("mulai"), QLatin1String("awal"),
                             QLatin1String("begin")});
}

bool isStopTitle(const QString& text) {
  return titleIsOneOf(text, {QLatin1String("stop"), QLatin1String("selesai"), QLatin1String("akhir"),
                             QLatin1String("end"), QLatin1String("berhenti")});
}

bool isTerminalTitle(const QString& text) { return isStartTitle(text) || isStopTitle(text); }

std::optional<QString> effectiveIoMode(const FlowNode& node) {
  if (node.shape != FlowNodeShape::parallelogram) return std::nullopt;
  // A mode containing "input" anywhere, such as "User Input", means input, and any other non-blank
  // mode means output. With a blank mode the payload decides: blank means input, filled means
  // output.
  const QString m = node.ioMode.value_or(QString()).trimmed().toLower();
  if (m.contains(QLatin1String("input"))) return QStringLiteral("input");
  if (!m.isEmpty()) return QStringLiteral("output");
  return node.payload.value_or(QString()).trimmed().isEmpty() ? QStringLiteral("input") : QStringLiteral("output");
}

std::optional<QString> deriveInputVarName(const std::optional<QString>& payloadIn,
                                          const std::optional<QString>& titleIn) {
  const QString payload = payloadIn.value_or(QString()).trimmed();
  // A payload that is a single identifier wins outright, even if it is a prompt word.
  if (!payload.isEmpty() && isSimpleIdentifier(payload)) return payload;
  const QString title = titleIn.value_or(QString()).trimmed();
  if (payload.isEmpty() && title.isEmpty()) return std::nullopt;
  const QStringList titleWords = wordsOf(title);
  // Searches from the end, as the name tends to follow the prompt: "Masukkan umur" gives "umur". A
  // title of prompt words only falls through to the payload.
  for (qsizetype i = titleWords.size() - 1; i >= 0; --i)
    if (!isPromptWord(titleWords[i])) return titleWords[i];
  const QStringList payloadWords = wordsOf(payload);
  // Searches forwards, and accepts a prompt word if it is all lower case: with an empty title,
  // "Enter input" skips "Enter" and returns "input".
  for (const QString& w : payloadWords)
    if (!isPromptWord(w) || w == w.toLower()) return w;
  // Last resort when only prompt words were found: title "Input" with no payload gives "Input".
  // Text with no words at all, such as "123", ends in nullopt.
  if (!titleWords.isEmpty()) return titleWords.first();
  if (!payloadWords.isEmpty()) return payloadWords.first();
  return std::nullopt;
}

QString inputPromptFor(const FlowNode& node) {
  const QString t = node.title.trimmed();
  const QString p = node.payload.value_or(QString()).trimmed();
  // A plain payload is shown as written: title "Umur" and payload "x" give "Umur: x". Blank or
  // source-like payloads go on to the derived name, so "x = readLineSync()" without a title asks
  // "Masukkan x:".
  if (!p.isEmpty() && !isSourceLikePayload(p)) return t.isEmpty() ? p : t + QStringLiteral(": ") + p;
  const QString n = deriveInputVarName(p, t).value_or(QString());
  return n.isEmpty() ? QStringLiteral("Masukkan nilai:") : QStringLiteral("Masukkan ") + n + QStringLiteral(":");
}

bool isSimpleIdentifier(const QString& text) {
  // Empty text, an inner space or a leading digit fails, so callers trim first. Being static, the
  // pattern is built once.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(text).hasMatch();
}

bool isSourceLikePayload(const QString& text) {
  // A plain substring test, so a semicolon in ordinary prose also keeps inputPromptFor from
  // showing the payload word for word.
  return text.contains(QLatin1String("readLineSync")) || text.contains(QLatin1Char(';'));
}
