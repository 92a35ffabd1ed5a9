void main() {
  var a = 17, b = 5;
  var q = a ~/ b;
  var r = a % b;
  a ~/= 2;
  b <<= 1;
  b >>= 1;
  b >>>= 1;
  a |= 8;
  a &= 0xFF;
  a ^= 3;
  int? n;
  n ??= 4;
  final cmp = a >= b && b <= a || a != b;
  final d = 1e-5 + 2.5E+3 - .5;
  final neg = -a + -b;
  final bits = ~a & 0x0F;
  final isInt = a is int && a is! double;
  print('$q $r $a $b $n $cmp $d $neg $bits $isInt ${a > b ? 'a' : 'b'}');
}
