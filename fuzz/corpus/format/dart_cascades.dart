class Builder {
  final List<String> parts = [];
  Builder add(String p) { parts.add(p); return this; }
  String build() => parts.join(' ');
}

void main() {
  var sb = StringBuffer()
    ..write('satu')
    ..write(' dua')
    ..writeln('!');
  var list = <int>[]
  ..add(3)
  ..addAll([1, 2])
  ..sort();
  var text = Builder()
      .add('a')
      .add('b')
      .build();
  final Map<String, List<int>> groups = {}..['genap'] = [2, 4];
  print('$sb$list $text $groups');
}
