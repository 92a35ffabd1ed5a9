// The part of dart:core written in Dart itself: the exception and error
// classes (their texts are the ones the Dart VM prints), MapEntry,
// DateTime.now() and Duration. The interpreter compiles it before the program's own files.

#include "services/runners/dart/dart_compile.h"

namespace dartrun {

// Returns a string literal with static storage, so the caller must not free it; the raw text ends
// at the first )DART" sequence, which must therefore not occur inside the Dart code.
// ArgumentError.toString assembles the text for its subclasses, which override only _errorName and
// _errorExplanation: RangeError.range(5, 0, 3) gives "RangeError: Invalid value: Not in inclusive
// range 0..3: 5". DateTime.now() needs __qrvLocalNow to yield at least nine integers, ordered year
// through millisecond, then weekday and epoch milliseconds; comparisons use only that last one.
// Duration folds its arguments into one microsecond count, so 90 seconds is 90000000 and prints as
// 0:01:30.000000.
const char* coreLibrarySource() {
  return R"DART(
class Exception {
  final dynamic message;
  Exception([this.message]);
  String toString() => message == null ? 'Exception' : 'Exception: $message';
}

class FormatException implements Exception {
  final String message;
  final dynamic source;
  final int? offset;
  FormatException([this.message = '', this.source, this.offset]);
  String toString() {
    String report = 'FormatException';
    if (message != '') report = '$report: $message';
    int? off = offset;
    dynamic src = source;
    if (src is String) {
      if (off != null && (off < 0 || off > src.length)) off = null;
      if (off == null) {
        if (src.length > 78) src = src.substring(0, 75) + '...';
        return '$report\n$src';
      }
      int lineNum = 1;
      int lineStart = 0;
      bool previousCharWasCR = false;
      for (int i = 0; i < off; i++) {
        int char = src.codeUnitAt(i);
        if (char == 0x0a) {
          if (lineStart != i || !previousCharWasCR) lineNum++;
          lineStart = i + 1;
          previousCharWasCR = false;
        } else if (char == 0x0d) {
          lineNum++;
          lineStart = i + 1;
          previousCharWasCR = true;
        }
      }
      if (lineNum > 1) {
        report += ' (at line $lineNum, character ${off - lineStart + 1})\n';
      } else {
        report += ' (at character ${off + 1})\n';
      }
      int lineEnd = src.length;
      for (int i = off; i < src.length; i++) {
        int char = src.codeUnitAt(i);
        if (char == 0x0a || char == 0x0d) {
          lineEnd = i;
          break;
        }
      }
      String slice = src.substring(lineStart, lineEnd);
      int markOffset = off - lineStart;
      return '$report$slice\n${' ' * markOffset}^\n';
    }
    if (off != null) report += ' (at offset $off)';
    return report;
  }
}

class Error {
  Error();
}

class ArgumentError extends Error {
  final bool _hasValue;
  final dynamic invalidValue;
  final String? name;
  final dynamic message;
  ArgumentError([this.message, this.name])
      : invalidValue = null,
        _hasValue = false;
  ArgumentError.value(value, [this.name, this.message])
      : invalidValue = value,
        _hasValue = true;
  ArgumentError.notNull([this.name])
      : _hasValue = false,
        message = 'Must not be null',
        invalidValue = null;
  String get _errorName => 'Invalid argument${!_hasValue ? "(s)" : ""}';
  String get _errorExplanation => '';
  String toString() {
    String? n = name;
    String nameString = n == null ? '' : ' ($n)';
    dynamic msg = message;
    String messageString = msg == null ? '' : ': $msg';
    String prefix = '$_errorName$nameString$messageString';
    if (!_hasValue) return prefix;
    String explanation = _errorExplanation;
    return '$prefix$explanation: $invalidValue';
  }
}

class RangeError extends ArgumentError {
  final num? start;
  final num? end;
  RangeError(message)
      : start = null,
        end = null,
        super(message);
  RangeError.value(num value, [String? name, String? message])
      : start = null,
        end = null,
        super.value(value, name, message ?? 'Value not in range');
  RangeError.range(num invalidValue, int? minValue, int? maxValue, [String? name, String? message])
      : start = minValue,
        end = maxValue,
        super.value(invalidValue, name, message ?? 'Invalid value');
  String get _errorName => 'RangeError';
  String get _errorExplanation {
    String explanation = '';
    num? s = start;
    num? e = end;
    if (s == null) {
      if (e != null) explanation = ': Not less than or equal to $e';
    } else if (e == null) {
      explanation = ': Not greater than or equal to $s';
    } else if (e > s) {
      explanation = ': Not in inclusive range $s..$e';
    } else if (e < s) {
      explanation = ': Valid value range is empty';
    } else {
      explanation = ': Only valid value is $s';
    }
    return explanation;
  }
}

class IndexError extends RangeError {
  final int length;
  IndexError.withLength(int invalidValue, this.length)
      : super.value(invalidValue, 'index', 'Index out of range');
  String get _errorExplanation {
    if (invalidValue < 0) return ': index must not be negative';
    if (length == 0) return ': no indices are valid';
    return ': index should be less than $length';
  }
}

class StateError extends Error {
  final String message;
  StateError(this.message);
  String toString() => 'Bad state: $message';
}

class UnsupportedError extends Error {
  final String? message;
  UnsupportedError(this.message);
  String toString() => 'Unsupported operation: $message';
}

class UnimplementedError extends UnsupportedError {
  UnimplementedError([String? message]) : super(message);
  String toString() => message != null ? 'UnimplementedError: $message' : 'UnimplementedError';
}

class TypeError extends Error {
  final String _message;
  TypeError(this._message);
  String toString() => _message;
}

class NoSuchMethodError extends Error {
  final String _message;
  NoSuchMethodError(this._message);
  String toString() => _message;
}

class StackOverflowError extends Error {
  String toString() => 'Stack Overflow';
}

class OutOfMemoryError extends Error {
  String toString() => 'Out of Memory';
}

class AssertionError extends Error {
  final dynamic message;
  AssertionError([this.message]);
  String toString() => message != null ? 'Assertion failed: $message' : 'Assertion failed';
}

class ConcurrentModificationError extends Error {
  String toString() => 'Concurrent modification during iteration.';
}

class LateInitializationError extends Error {
  final String _message;
  LateInitializationError(this._message);
  String toString() => 'LateInitializationError: $_message';
}

class _CyclicInitializationError extends Error {
  final String _message;
  _CyclicInitializationError(this._message);
  String toString() => _message;
}

class _AbstractClassInstantiationError extends Error {
  String toString() => 'Cannot instantiate abstract class';
}

class IntegerDivisionByZeroException implements Exception {
  String toString() => 'IntegerDivisionByZeroException';
}

class MapEntry<K, V> {
  final K key;
  final V value;
  const MapEntry(this.key, this.value);
  String toString() => 'MapEntry($key: $value)';
}

// DateTime as learners use it: the current local time, its fields, order,
// difference and text. Dates are not built from fields here.
class DateTime implements Comparable<DateTime> {
  final int year;
  final int month;
  final int day;
  final int hour;
  final int minute;
  final int second;
  final int millisecond;
  final int weekday;
  final int millisecondsSinceEpoch;
  DateTime._now(List<int> f)
      : year = f[0],
        month = f[1],
        day = f[2],
        hour = f[3],
        minute = f[4],
        second = f[5],
        millisecond = f[6],
        weekday = f[7],
        millisecondsSinceEpoch = f[8];
  factory DateTime.now() => DateTime._now(__qrvLocalNow());
  static const int monday = 1;
  static const int tuesday = 2;
  static const int wednesday = 3;
  static const int thursday = 4;
  static const int friday = 5;
  static const int saturday = 6;
  static const int sunday = 7;
  int get microsecond => 0;
  int get microsecondsSinceEpoch => millisecondsSinceEpoch * 1000;
  bool isBefore(DateTime other) => millisecondsSinceEpoch < other.millisecondsSinceEpoch;
  bool isAfter(DateTime other) => millisecondsSinceEpoch > other.millisecondsSinceEpoch;
  bool isAtSameMomentAs(DateTime other) => millisecondsSinceEpoch == other.millisecondsSinceEpoch;
  int compareTo(DateTime other) => millisecondsSinceEpoch.compareTo(other.millisecondsSinceEpoch);
  Duration difference(DateTime other) => Duration(milliseconds: millisecondsSinceEpoch - other.millisecondsSinceEpoch);
  bool operator ==(Object other) => other is DateTime && other.millisecondsSinceEpoch == millisecondsSinceEpoch;
  int get hashCode => millisecondsSinceEpoch.hashCode;
  String toString() {
    String two(int n) => n.toString().padLeft(2, '0');
    String y = year.abs().toString().padLeft(4, '0');
    if (year < 0) y = '-$y';
    return '$y-${two(month)}-${two(day)} ${two(hour)}:${two(minute)}:${two(second)}.${millisecond.toString().padLeft(3, '0')}';
  }
}

class Duration implements Comparable<Duration> {
  final int inMicroseconds;
  const Duration({int days = 0, int hours = 0, int minutes = 0, int seconds = 0, int milliseconds = 0, int microseconds = 0})
      : inMicroseconds = microseconds + 1000 * (milliseconds + 1000 * (seconds + 60 * (minutes + 60 * (hours + 24 * days))));
  static const Duration zero = Duration();
  int get inMilliseconds => inMicroseconds ~/ 1000;
  int get inSeconds => inMicroseconds ~/ 1000000;
  int get inMinutes => inMicroseconds ~/ 60000000;
  int get inHours => inMicroseconds ~/ 3600000000;
  int get inDays => inMicroseconds ~/ 86400000000;
  bool get isNegative => inMicroseconds < 0;
  Duration operator +(Duration other) => Duration(microseconds: inMicroseconds + other.inMicroseconds);
  Duration operator -(Duration other) => Duration(microseconds: inMicroseconds - other.inMicroseconds);
  Duration operator *(num factor) => Duration(microseconds: (inMicroseconds * factor).round());
  bool operator <(Duration other) => inMicroseconds < other.inMicroseconds;
  bool operator >(Duration other) => inMicroseconds > other.inMicroseconds;
  bool operator <=(Duration other) => inMicroseconds <= other.inMicroseconds;
  bool operator >=(Duration other) => inMicroseconds >= other.inMicroseconds;
  bool operator ==(Object other) => other is Duration && other.inMicroseconds == inMicroseconds;
  int get hashCode => inMicroseconds.hashCode;
  int compareTo(Duration other) => inMicroseconds.compareTo(other.inMicroseconds);
  String toString() {
    int us = inMicroseconds;
    String sign = us < 0 ? '-' : '';
    if (us < 0) us = -us;
    int hours = us ~/ 3600000000;
    us = us % 3600000000;
    int minutes = us ~/ 60000000;
    us = us % 60000000;
    int seconds = us ~/ 1000000;
    us = us % 1000000;
    return '$sign$hours:${minutes.toString().padLeft(2, '0')}:${seconds.toString().padLeft(2, '0')}.${us.toString().padLeft(6, '0')}';
  }
}
)DART";
}

}  // namespace dartrun
