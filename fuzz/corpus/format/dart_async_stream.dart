import 'dart:async';

Future<int> slowSquare(int x) async {
  await Future.delayed(const Duration(milliseconds: 1));
  return x * x;
}

Stream<int> countdown(int from) async* {
  for (var i = from; i > 0; i--) {
    yield i;
  }
}

Future<void> main() async {
  final results = await Future.wait([1, 2, 3].map(slowSquare));
  print(results);
  await for (final n in countdown(3)) {
    print('hitung $n');
  }
  try {
    await Future.error(StateError('gagal'));
  } on StateError catch (e) {
    print('tertangkap: ${e.message}');
  } finally {
    print('selesai');
  }
  final completer = Completer<String>();
  Timer(Duration.zero, () => completer.complete('ok'));
  print(await completer.future);
}
