f() => switch (x) { [var a, ...] when a > 0 => '${a}', _ => r'$' };
