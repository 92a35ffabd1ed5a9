/*
 * Holds fixed word tables about Dart's types, their members and the core libraries, and answers
 * lookups in them. Each table is a function-local static, built on the first call and constant
 * afterwards, so no set-up call is needed and what is handed out by pointer or reference stays
 * valid while the program runs. The type tests are separate lists that overlap, so a new type word
 * has to be added to each list it belongs in. Top-level names are looked up in a core list first
 * and then, through libraryOf, in the library table.
 */
#include "services/intel/dart_known_names.h"

#include <QHash>

#include "services/intel/word_set.h"

namespace dartnames {

// The narrowest of the type lists: its five words are also in isInferableType, isNullableCapable
// and isTypeKeyword, so a change here has to be weighed for those as well.
bool isScalarType(QStringView w) {
  static const WordSet words{u"int", u"double", u"String", u"bool", u"num"};
  return words.contains(w);
}

// Each of these fourteen words has a row in buildMembers, so knownMembers finds a list for every
// type accepted here. Adding a word without a row would break that pairing.
bool isInferableType(QStringView w) {
  static const WordSet words{u"int",    u"double", u"String", u"bool",   u"num",      u"List",    u"Map",
                             u"Set",    u"IOSink", u"Stdin",  u"File",   u"Random",   u"DateTime", u"Duration"};
  return words.contains(w);
}

// The scalar types and three collections. "dynamic" is not among them: in Dart it admits null
// already, so a "?" adds nothing to it.
bool isNullableCapable(QStringView w) {
  static const WordSet words{u"int", u"double", u"num", u"String", u"bool", u"List", u"Map", u"Set"};
  return words.contains(w);
}

// Wider than its name: besides types it accepts var, final, const and late, so a match does not
// prove that the word names a type. "void" is not in it; isKnownTopLevelName lists that itself.
bool isTypeKeyword(QStringView w) {
  static const WordSet words{u"int",    u"double",   u"String",    u"bool",   u"num",      u"dynamic",
                             u"List",   u"Map",      u"Set",       u"IOSink", u"Stdin",    u"File",
                             u"Directory", u"Random", u"DateTime", u"Duration", u"Future", u"Stream",
                             u"Object", u"Function", u"var",       u"final",  u"const",    u"late"};
  return words.contains(w);
}

// These words can open a declaration without naming a type. All four are in isTypeKeyword as well,
// so code that must tell modifiers from types has to ask here too.
bool isDeclStarter(QStringView w) {
  static const WordSet words{u"var", u"final", u"const", u"late"};
  return words.contains(w);
}

namespace {

// Drops empty parts, so an empty string yields an empty list. Where a list runs over several
// literals, each piece but the last must end with a blank: adjacent literals are joined, and
// "bufferSize" "encoding" would become one word.
QStringList split(const char* words) { return QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Each row keeps the checks' original order (suggestions prefer earlier
// members); the members after it complete the row from the core library so
// that valid code is never reported.
QHash<QString, QStringList> buildMembers() {
  QHash<QString, QStringList> m;
  auto row = [&](const char* type, const char* base, const char* extra) {
    QStringList list = split(base) + split(extra) + split("hashCode runtimeType toString noSuchMethod");
    // Keeps the first of equal entries, so the earlier place wins. For bool, "toString hashCode
    // runtimeType" plus the common four gives toString, hashCode, runtimeType, noSuchMethod.
    list.removeDuplicates();
    // insert replaces an existing entry, so a second row for one type would discard the first.
    m.insert(QString::fromLatin1(type), list);
  };
  row("IOSink",
      "write writeln writeAll writeCharCode flush add addStream addError close setEncoding done bufferSize "
      "encoding hasTerminal",
      "terminalColumns terminalLines supportsAnsiEscapes nonBlocking");
  row("Stdin",
      "readLineSync readByteSync readLine readByte echoMode lineTerminator echoNewlineMode hasTerminal flush read",
      "listen transform map where first last length isEmpty forEach supportsAnsiEscapes");
  row("String",
      "length isEmpty isNotEmpty toUpperCase toLowerCase trim trimLeft trimRight trimStart trimEnd split "
      "substring replaceAll replaceFirst replaceRange replaceAllMapped replaceFirstMapped indexOf lastIndexOf "
      "contains startsWith endsWith compareTo codeUnitAt codeUnits runes characters padLeft padRight padStart "
      "padEnd allMatches splitMapJoin toString hashCode runtimeType",
      "matchAsPrefix");
  // Keyed without type arguments: "List<int>" finds no row, so a lookup has to use the bare name.
  row("List",
      "length isEmpty isNotEmpty add addAll insert insertAll remove removeAt removeLast removeRange removeWhere "
      "clear contains indexOf lastIndexOf indexWhere lastIndexWhere sublist getRange setRange replaceRange "
      "fillRange sort shuffle reversed first last firstWhere lastWhere single singleWhere where map forEach any "
      "every fold reduce join toList toSet asMap skip take expand elementAt cast followedBy toString",
      "whereType retainWhere setAll skipWhile takeWhile iterator indexed nonNulls firstOrNull lastOrNull "
      "singleOrNull elementAtOrNull");
  row("Map",
      "length isEmpty isNotEmpty keys values entries containsKey containsValue putIfAbsent addAll addEntries "
      "remove removeWhere clear forEach map update updateAll cast toString",
      "");
  row("Set",
      "length isEmpty isNotEmpty add addAll remove removeAll removeWhere contains containsAll clear union "
      "intersection difference where map forEach any every first last single toList toSet firstWhere lastWhere "
      "elementAt join fold reduce expand cast",
      "retainAll retainWhere lookup whereType skip take skipWhile takeWhile followedBy singleWhere iterator "
      "toString");
  // Rows do not inherit from one another: knownMembers reads a single row, so int and double below
  // repeat what num offers. A member added to num has to be added to them too.
  row("num",
      "isFinite isInfinite isNaN isNegative sign abs round floor ceil truncate roundToDouble floorToDouble "
      "ceilToDouble truncateToDouble clamp toDouble toInt compareTo remainder toString hashCode",
      "toStringAsFixed toStringAsPrecision toStringAsExponential");
  row("int",
      "isEven isOdd isFinite isInfinite isNaN isNegative sign abs round floor ceil truncate roundToDouble "
      "floorToDouble ceilToDouble truncateToDouble clamp toDouble toInt toRadixString compareTo remainder gcd "
      "bitLength toString hashCode",
      "toStringAsFixed toStringAsPrecision toStringAsExponential modPow modInverse toSigned toUnsigned");
  row("double",
      "isFinite isInfinite isNaN isNegative sign abs round floor ceil truncate roundToDouble floorToDouble "
      "ceilToDouble truncateToDouble clamp toDouble toInt compareTo remainder toString toStringAsFixed "
      "toStringAsPrecision toStringAsExponential hashCode",
      "");
  row("bool", "toString hashCode runtimeType", "");
  row("File",
      "path absolute parent uri exists existsSync length lengthSync lastModified lastModifiedSync create "
      "createSync createTemp createTempSync delete deleteSync rename renameSync copy copySync stat statSync open "
      "openSync openRead openWrite readAsString readAsStringSync readAsLines readAsLinesSync readAsBytes "
      "readAsBytesSync writeAsString writeAsStringSync writeAsBytes writeAsBytesSync resolveSymbolicLinks "
      "resolveSymbolicLinksSync watch",
      "isAbsolute lastAccessed lastAccessedSync setLastModified setLastModifiedSync");
  row("Random", "nextInt nextDouble nextBool next seed", "");
  // Named constructors and instance members share one row, so "now" stands beside "year"; the
  // table cannot tell DateTime.now() from a member of a value.
  row("DateTime",
      "now year month day hour minute second millisecond microsecond weekday isUtc isBefore isAfter difference "
      "add subtract toIso8601String toLocal toUtc millisecondsSinceEpoch microsecondsSinceEpoch",
      "isAtSameMomentAs compareTo timeZoneName timeZoneOffset");
  row("Duration",
      "inDays inHours inMinutes inSeconds inMilliseconds inMicroseconds isNegative compareTo toString",
      "abs");
  return m;
}

}  // namespace

// nullptr means the type has no row, which is not the same as a row that lacks a member: in the
// first case nothing can be said about the member. The pointer leads into the static table, so the
// caller may keep it but must not delete it.
const QStringList* knownMembers(QStringView type) {
  static const QHash<QString, QStringList> table = buildMembers();
  auto it = table.constFind(type.toString());
  return it == table.constEnd() ? nullptr : &it.value();
}

// missingImports, unusedImports and libraryOf read this one table. A name added here can therefore
// be reported as lacking its import, counts as a use of its library, and becomes known to
// isKnownTopLevelName.
const QList<ImportLibrary>& importLibraries() {
  // dart:async lists Future and Stream although dart:core exports them too. missingImports leaves
  // those two out, while in unusedImports they count as use, so a source that uses just Future
  // keeps its dart:async import without a warning.
  static const QList<ImportLibrary> libs = {
      {QStringLiteral("dart:io"),
       split("stdout stdin stderr File Directory Link FileSystemEntity Process Platform HttpServer HttpClient "
             "HttpRequest HttpResponse Socket ServerSocket InternetAddress IOSink Stdin RandomAccessFile FileMode "
             "FileStat BytesBuilder GZipCodec ZLibCodec gzip zlib exit sleep pid")},
      {QStringLiteral("dart:math"),
       split("Random sqrt pow sin cos tan asin acos atan atan2 exp log log10 log2 max min pi e ln2 ln10 log2e "
             "log10e sqrt2 sqrt1_2 Point Rectangle MutableRectangle")},
      {QStringLiteral("dart:async"),
       split("Future FutureOr Stream StreamController StreamSubscription StreamIterator StreamTransformer "
             "StreamConsumer StreamQueue Timer Completer Zone scheduleMicrotask runZoned unawaited")},
      {QStringLiteral("dart:convert"),
       split("json jsonDecode jsonEncode JsonDecoder JsonEncoder utf8 latin1 ascii Utf8Encoder Utf8Decoder base64 "
             "base64Url base64Encode base64Decode base64UrlEncode base64UrlDecode Base64Encoder Base64Decoder "
             "LineSplitter htmlEscape HtmlEscape Closer")},
      {QStringLiteral("dart:collection"),
       split("HashMap HashSet Queue ListQueue DoubleLinkedQueue SplayTreeMap SplayTreeSet LinkedHashMap "
             "LinkedHashSet MapBase IterableBase IterableMixin ListMixin MapMixin SetMixin UnmodifiableListView "
             "UnmodifiableMapView UnmodifiableSetView CanonicalizedMap")},
      {QStringLiteral("dart:typed_data"),
       split("Uint8List Int8List Uint16List Int16List Uint32List Int32List Uint64List Int64List Float32List "
             "Float64List ByteData Endian UnmodifiableUint8ListView")},
  };
  return libs;
}

// Searches in table order and returns the first library that lists the name, so "sqrt" gives
// "dart:math"; an empty string means that none does.
QString libraryOf(QStringView name) {
  for (const ImportLibrary& lib : importLibraries())
    if (lib.names.contains(name)) return lib.uri;
  return {};
}

// Tells whether a name is known at all, not whether it is in scope: "jsonDecode" is known without
// its import, and reporting that is left to missingImports.
bool isKnownTopLevelName(QStringView w) {
  static const WordSet core{
      // type words and the checks' own list
      u"int", u"double", u"String", u"bool", u"num", u"dynamic", u"List", u"Map", u"Set", u"IOSink", u"Stdin",
      u"File", u"Directory", u"Random", u"DateTime", u"Duration", u"Future", u"Stream", u"Object", u"Function",
      u"var", u"final", u"const", u"late", u"void", u"Iterable", u"Never", u"Null", u"main", u"print", u"assert",
      u"identical", u"identityHashCode", u"runtimeType", u"hashCode", u"toString",
      // the rest of dart:core
      u"Exception", u"FormatException", u"IntegerDivisionByZeroException", u"Error", u"StateError",
      u"ArgumentError", u"RangeError", u"IndexError", u"UnsupportedError", u"UnimplementedError", u"TypeError",
      u"AssertionError", u"NoSuchMethodError", u"ConcurrentModificationError", u"OutOfMemoryError",
      u"StackOverflowError", u"StackTrace", u"StringBuffer", u"StringSink", u"RegExp", u"RegExpMatch", u"Match",
      u"Pattern", u"MapEntry", u"Stopwatch", u"BigInt", u"Uri", u"UriData", u"Comparable", u"Comparator",
      u"Iterator", u"BidirectionalIterator", u"Symbol", u"Type", u"Runes", u"RuneIterator", u"Sink", u"Enum",
      u"Record", u"Invocation", u"Expando", u"WeakReference", u"Finalizer", u"Deprecated", u"deprecated",
      u"override", u"pragma", u"Sink", u"Object", u"Null", u"Never", u"Function", u"Record", u"noSuchMethod",
      u"EnumByName", u"int", u"double",
      // literals and words the name passes may meet
      u"true", u"false", u"null", u"this", u"super"};
  // The library table is searched only for words the core list lacks. "StringBuffer" ends here,
  // "jsonDecode" goes on and is found under dart:convert, and an unlisted "foo" comes out false.
  if (core.contains(w)) return true;
  return !libraryOf(w).isEmpty();
}

}  // namespace dartnames
