class Pair<A, B> {
  final A first;
  final B second;
  const Pair(this.first, this.second);
  Pair<B, A> swap() => Pair(second, first);
  @override
  String toString() => '($first, $second)';
}

T maxOf<T extends Comparable<T>>(List<T> items) {
  var best = items.first;
  for (var t in items) {
    if (t.compareTo(best) > 0) best = t;
  }
  return best;
}

Map<V, List<K>> invert<K, V>(Map<K, V> m) {
  final out = <V, List<K>>{};
  m.forEach((k, v) => out.putIfAbsent(v, () => <K>[]).add(k));
  return out;
}

void main() {
  List<Pair<String, int>> pairs = [Pair('a', 1), Pair('b', 2)];
  Map<String, List<int>> m = {'x': [1, 2]};
  Set<Future<void>> pending = {};
  var empty = <String, Map<int, List<double>>>{};
  print('${pairs.map((p) => p.swap())} ${maxOf([3, 9, 4])} ${invert({'a': 1, 'b': 1})} $m ${pending.length} $empty');
}
