import 'dart:math';

/// A bank of small exercises.

int exercise000(List<int> xs) {
  return xs.where((x) => x % 9 == 0).length;
}

int exercise001(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 7, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise002(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise003(List<int> xs) {
  final text = '''
lesson 3 { ${xs.length} }
  ''';
  final raw = r'\d+/4';
  switch (xs.length % 3) {
    case 0:
      return text.length + 4;
    case 1:
      return raw.length - 4;
    default:
      return 0;
  }
}

int exercise004(List<int> xs) {
  int f(int a, int b) => a * 4 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise005(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise006(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 7, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise007(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>9){s+=xs[i];}else{s-=1;}}return s;}

int exercise008(List<int> xs) {
  final text = '''
lesson 8 { ${xs.length} }
  ''';
  final raw = r'\d+/3';
  switch (xs.length % 3) {
    case 0:
      return text.length + 3;
    case 1:
      return raw.length - 3;
    default:
      return 0;
  }
}

int exercise009(List<int> xs) {
  int f(int a, int b) => a * 7 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise010(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise011(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 8, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise012(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

int exercise013(List<int> xs) {
  final text = '''
lesson 13 { ${xs.length} }
  ''';
  final raw = r'\d+/9';
  switch (xs.length % 3) {
    case 0:
      return text.length + 9;
    case 1:
      return raw.length - 9;
    default:
      return 0;
  }
}

int exercise014(List<int> xs) {
  int f(int a, int b) => a * 8 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise015(List<int> xs) {
  return xs.where((x) => x % 4 == 0).length;
}

int exercise016(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 4, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise017(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

int exercise018(List<int> xs) {
  final text = '''
lesson 18 { ${xs.length} }
  ''';
  final raw = r'\d+/2';
  switch (xs.length % 3) {
    case 0:
      return text.length + 2;
    case 1:
      return raw.length - 2;
    default:
      return 0;
  }
}

int exercise019(List<int> xs) {
  int f(int a, int b) => a * 3 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise020(List<int> xs) {
  return xs.where((x) => x % 4 == 0).length;
}

int exercise021(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 3, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise022(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

int exercise023(List<int> xs) {
  final text = '''
lesson 23 { ${xs.length} }
  ''';
  final raw = r'\d+/3';
  switch (xs.length % 3) {
    case 0:
      return text.length + 3;
    case 1:
      return raw.length - 3;
    default:
      return 0;
  }
}

int exercise024(List<int> xs) {
  int f(int a, int b) => a * 6 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise025(List<int> xs) {
  return xs.where((x) => x % 5 == 0).length;
}

int exercise026(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 5, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise027(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

int exercise028(List<int> xs) {
  final text = '''
lesson 28 { ${xs.length} }
  ''';
  final raw = r'\d+/3';
  switch (xs.length % 3) {
    case 0:
      return text.length + 3;
    case 1:
      return raw.length - 3;
    default:
      return 0;
  }
}

int exercise029(List<int> xs) {
  int f(int a, int b) => a * 6 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise030(List<int> xs) {
  return xs.where((x) => x % 5 == 0).length;
}

int exercise031(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 8, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise032(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise033(List<int> xs) {
  final text = '''
lesson 33 { ${xs.length} }
  ''';
  final raw = r'\d+/7';
  switch (xs.length % 3) {
    case 0:
      return text.length + 7;
    case 1:
      return raw.length - 7;
    default:
      return 0;
  }
}

int exercise034(List<int> xs) {
  int f(int a, int b) => a * 2 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise035(List<int> xs) {
  return xs.where((x) => x % 5 == 0).length;
}

int exercise036(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise037(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

int exercise038(List<int> xs) {
  final text = '''
lesson 38 { ${xs.length} }
  ''';
  final raw = r'\d+/2';
  switch (xs.length % 3) {
    case 0:
      return text.length + 2;
    case 1:
      return raw.length - 2;
    default:
      return 0;
  }
}

int exercise039(List<int> xs) {
  int f(int a, int b) => a * 8 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise040(List<int> xs) {
  return xs.where((x) => x % 9 == 0).length;
}

int exercise041(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 4, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise042(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

int exercise043(List<int> xs) {
  final text = '''
lesson 43 { ${xs.length} }
  ''';
  final raw = r'\d+/5';
  switch (xs.length % 3) {
    case 0:
      return text.length + 5;
    case 1:
      return raw.length - 5;
    default:
      return 0;
  }
}

int exercise044(List<int> xs) {
  int f(int a, int b) => a * 8 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise045(List<int> xs) {
  return xs.where((x) => x % 3 == 0).length;
}

int exercise046(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise047(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise048(List<int> xs) {
  final text = '''
lesson 48 { ${xs.length} }
  ''';
  final raw = r'\d+/5';
  switch (xs.length % 3) {
    case 0:
      return text.length + 5;
    case 1:
      return raw.length - 5;
    default:
      return 0;
  }
}

int exercise049(List<int> xs) {
  int f(int a, int b) => a * 5 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise050(List<int> xs) {
  return xs.where((x) => x % 7 == 0).length;
}

int exercise051(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise052(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise053(List<int> xs) {
  final text = '''
lesson 53 { ${xs.length} }
  ''';
  final raw = r'\d+/4';
  switch (xs.length % 3) {
    case 0:
      return text.length + 4;
    case 1:
      return raw.length - 4;
    default:
      return 0;
  }
}

int exercise054(List<int> xs) {
  int f(int a, int b) => a * 2 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise055(List<int> xs) {
  return xs.where((x) => x % 3 == 0).length;
}

int exercise056(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 9, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise057(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

int exercise058(List<int> xs) {
  final text = '''
lesson 58 { ${xs.length} }
  ''';
  final raw = r'\d+/8';
  switch (xs.length % 3) {
    case 0:
      return text.length + 8;
    case 1:
      return raw.length - 8;
    default:
      return 0;
  }
}

int exercise059(List<int> xs) {
  int f(int a, int b) => a * 3 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise060(List<int> xs) {
  return xs.where((x) => x % 8 == 0).length;
}

int exercise061(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 5, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise062(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise063(List<int> xs) {
  final text = '''
lesson 63 { ${xs.length} }
  ''';
  final raw = r'\d+/4';
  switch (xs.length % 3) {
    case 0:
      return text.length + 4;
    case 1:
      return raw.length - 4;
    default:
      return 0;
  }
}

int exercise064(List<int> xs) {
  int f(int a, int b) => a * 4 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise065(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise066(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise067(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise068(List<int> xs) {
  final text = '''
lesson 68 { ${xs.length} }
  ''';
  final raw = r'\d+/4';
  switch (xs.length % 3) {
    case 0:
      return text.length + 4;
    case 1:
      return raw.length - 4;
    default:
      return 0;
  }
}

int exercise069(List<int> xs) {
  int f(int a, int b) => a * 6 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise070(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise071(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 3, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise072(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

int exercise073(List<int> xs) {
  final text = '''
lesson 73 { ${xs.length} }
  ''';
  final raw = r'\d+/5';
  switch (xs.length % 3) {
    case 0:
      return text.length + 5;
    case 1:
      return raw.length - 5;
    default:
      return 0;
  }
}

int exercise074(List<int> xs) {
  int f(int a, int b) => a * 4 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise075(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise076(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 7, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise077(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise078(List<int> xs) {
  final text = '''
lesson 78 { ${xs.length} }
  ''';
  final raw = r'\d+/7';
  switch (xs.length % 3) {
    case 0:
      return text.length + 7;
    case 1:
      return raw.length - 7;
    default:
      return 0;
  }
}

int exercise079(List<int> xs) {
  int f(int a, int b) => a * 3 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise080(List<int> xs) {
  return xs.where((x) => x % 7 == 0).length;
}

int exercise081(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 9, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise082(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

int exercise083(List<int> xs) {
  final text = '''
lesson 83 { ${xs.length} }
  ''';
  final raw = r'\d+/8';
  switch (xs.length % 3) {
    case 0:
      return text.length + 8;
    case 1:
      return raw.length - 8;
    default:
      return 0;
  }
}

int exercise084(List<int> xs) {
  int f(int a, int b) => a * 5 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise085(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise086(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 8, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise087(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

int exercise088(List<int> xs) {
  final text = '''
lesson 88 { ${xs.length} }
  ''';
  final raw = r'\d+/2';
  switch (xs.length % 3) {
    case 0:
      return text.length + 2;
    case 1:
      return raw.length - 2;
    default:
      return 0;
  }
}

int exercise089(List<int> xs) {
  int f(int a, int b) => a * 8 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise090(List<int> xs) {
  return xs.where((x) => x % 3 == 0).length;
}

int exercise091(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 5, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise092(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

int exercise093(List<int> xs) {
  final text = '''
lesson 93 { ${xs.length} }
  ''';
  final raw = r'\d+/9';
  switch (xs.length % 3) {
    case 0:
      return text.length + 9;
    case 1:
      return raw.length - 9;
    default:
      return 0;
  }
}

int exercise094(List<int> xs) {
  int f(int a, int b) => a * 6 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise095(List<int> xs) {
  return xs.where((x) => x % 7 == 0).length;
}

int exercise096(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 3, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise097(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise098(List<int> xs) {
  final text = '''
lesson 98 { ${xs.length} }
  ''';
  final raw = r'\d+/6';
  switch (xs.length % 3) {
    case 0:
      return text.length + 6;
    case 1:
      return raw.length - 6;
    default:
      return 0;
  }
}

int exercise099(List<int> xs) {
  int f(int a, int b) => a * 3 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise100(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise101(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise102(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

int exercise103(List<int> xs) {
  final text = '''
lesson 103 { ${xs.length} }
  ''';
  final raw = r'\d+/8';
  switch (xs.length % 3) {
    case 0:
      return text.length + 8;
    case 1:
      return raw.length - 8;
    default:
      return 0;
  }
}

int exercise104(List<int> xs) {
  int f(int a, int b) => a * 9 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise105(List<int> xs) {
  return xs.where((x) => x % 7 == 0).length;
}

int exercise106(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 5, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise107(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise108(List<int> xs) {
  final text = '''
lesson 108 { ${xs.length} }
  ''';
  final raw = r'\d+/8';
  switch (xs.length % 3) {
    case 0:
      return text.length + 8;
    case 1:
      return raw.length - 8;
    default:
      return 0;
  }
}

int exercise109(List<int> xs) {
  int f(int a, int b) => a * 5 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise110(List<int> xs) {
  return xs.where((x) => x % 3 == 0).length;
}

int exercise111(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 8, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise112(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

int exercise113(List<int> xs) {
  final text = '''
lesson 113 { ${xs.length} }
  ''';
  final raw = r'\d+/7';
  switch (xs.length % 3) {
    case 0:
      return text.length + 7;
    case 1:
      return raw.length - 7;
    default:
      return 0;
  }
}

int exercise114(List<int> xs) {
  int f(int a, int b) => a * 4 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise115(List<int> xs) {
  return xs.where((x) => x % 6 == 0).length;
}

int exercise116(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 4, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise117(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise118(List<int> xs) {
  final text = '''
lesson 118 { ${xs.length} }
  ''';
  final raw = r'\d+/2';
  switch (xs.length % 3) {
    case 0:
      return text.length + 2;
    case 1:
      return raw.length - 2;
    default:
      return 0;
  }
}

int exercise119(List<int> xs) {
  int f(int a, int b) => a * 2 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise120(List<int> xs) {
  return xs.where((x) => x % 4 == 0).length;
}

int exercise121(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 6, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise122(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

int exercise123(List<int> xs) {
  final text = '''
lesson 123 { ${xs.length} }
  ''';
  final raw = r'\d+/3';
  switch (xs.length % 3) {
    case 0:
      return text.length + 3;
    case 1:
      return raw.length - 3;
    default:
      return 0;
  }
}

int exercise124(List<int> xs) {
  int f(int a, int b) => a * 4 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise125(List<int> xs) {
  return xs.where((x) => x % 2 == 0).length;
}

int exercise126(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 2, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise127(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

int exercise128(List<int> xs) {
  final text = '''
lesson 128 { ${xs.length} }
  ''';
  final raw = r'\d+/9';
  switch (xs.length % 3) {
    case 0:
      return text.length + 9;
    case 1:
      return raw.length - 9;
    default:
      return 0;
  }
}

int exercise129(List<int> xs) {
  int f(int a, int b) => a * 5 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise130(List<int> xs) {
  return xs.where((x) => x % 8 == 0).length;
}

int exercise131(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 6, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise132(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

int exercise133(List<int> xs) {
  final text = '''
lesson 133 { ${xs.length} }
  ''';
  final raw = r'\d+/7';
  switch (xs.length % 3) {
    case 0:
      return text.length + 7;
    case 1:
      return raw.length - 7;
    default:
      return 0;
  }
}

int exercise134(List<int> xs) {
  int f(int a, int b) => a * 6 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise135(List<int> xs) {
  return xs.where((x) => x % 4 == 0).length;
}

int exercise136(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 9, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise137(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

int exercise138(List<int> xs) {
  final text = '''
lesson 138 { ${xs.length} }
  ''';
  final raw = r'\d+/4';
  switch (xs.length % 3) {
    case 0:
      return text.length + 4;
    case 1:
      return raw.length - 4;
    default:
      return 0;
  }
}

int exercise139(List<int> xs) {
  int f(int a, int b) => a * 3 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise140(List<int> xs) {
  return xs.where((x) => x % 6 == 0).length;
}

int exercise141(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 3, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise142(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

int exercise143(List<int> xs) {
  final text = '''
lesson 143 { ${xs.length} }
  ''';
  final raw = r'\d+/8';
  switch (xs.length % 3) {
    case 0:
      return text.length + 8;
    case 1:
      return raw.length - 8;
    default:
      return 0;
  }
}

int exercise144(List<int> xs) {
  int f(int a, int b) => a * 9 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

int exercise145(List<int> xs) {
  return xs.where((x) => x % 4 == 0).length;
}

int exercise146(List<int> xs) {
  final groups = <int, List<int>>{};
  for (final x in xs) { groups.putIfAbsent(x % 8, () => []).add(x); }
  var best = 0;
  groups.forEach((k, g) {
    best = max(best, g.length);
  });
  return best;
}

int exercise147(List<int> xs){var s=0;for(var i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

int exercise148(List<int> xs) {
  final text = '''
lesson 148 { ${xs.length} }
  ''';
  final raw = r'\d+/6';
  switch (xs.length % 3) {
    case 0:
      return text.length + 6;
    case 1:
      return raw.length - 6;
    default:
      return 0;
  }
}

int exercise149(List<int> xs) {
  int f(int a, int b) => a * 9 + b;
  var acc = 0;
  for (final x in xs) {
    acc = f(acc % 1000, x);
  }
  return acc;
}

void main() {
  final data = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10];
  final all = <int Function(List<int>)>[
    exercise000, exercise001, exercise002, exercise003, exercise004,
    exercise005, exercise006, exercise007, exercise008, exercise009,
    exercise010, exercise011, exercise012, exercise013, exercise014,
    exercise015, exercise016, exercise017, exercise018, exercise019,
    exercise020, exercise021, exercise022, exercise023, exercise024,
    exercise025, exercise026, exercise027, exercise028, exercise029,
    exercise030, exercise031, exercise032, exercise033, exercise034,
    exercise035, exercise036, exercise037, exercise038, exercise039,
    exercise040, exercise041, exercise042, exercise043, exercise044,
    exercise045, exercise046, exercise047, exercise048, exercise049,
    exercise050, exercise051, exercise052, exercise053, exercise054,
    exercise055, exercise056, exercise057, exercise058, exercise059,
    exercise060, exercise061, exercise062, exercise063, exercise064,
    exercise065, exercise066, exercise067, exercise068, exercise069,
    exercise070, exercise071, exercise072, exercise073, exercise074,
    exercise075, exercise076, exercise077, exercise078, exercise079,
    exercise080, exercise081, exercise082, exercise083, exercise084,
    exercise085, exercise086, exercise087, exercise088, exercise089,
    exercise090, exercise091, exercise092, exercise093, exercise094,
    exercise095, exercise096, exercise097, exercise098, exercise099,
    exercise100, exercise101, exercise102, exercise103, exercise104,
    exercise105, exercise106, exercise107, exercise108, exercise109,
    exercise110, exercise111, exercise112, exercise113, exercise114,
    exercise115, exercise116, exercise117, exercise118, exercise119,
    exercise120, exercise121, exercise122, exercise123, exercise124,
    exercise125, exercise126, exercise127, exercise128, exercise129,
    exercise130, exercise131, exercise132, exercise133, exercise134,
    exercise135, exercise136, exercise137, exercise138, exercise139,
    exercise140, exercise141, exercise142, exercise143, exercise144,
    exercise145, exercise146, exercise147, exercise148, exercise149,
  ];
  print(all.fold<int>(0, (sum, f) => sum + f(data)));
}
