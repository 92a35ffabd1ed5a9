program TukarVar;
var
  x, y: integer;
  s1, s2: string;
  jumlah, selisih: integer;

procedure tukar(var a, b: integer);
var
  t: integer;
begin
  t := a;
  a := b;
  b := t;
end;

procedure tukarTeks(var p, q: string);
var
  t: string;
begin
  t := p;
  p := q;
  q := t;
end;

procedure hitung(a, b: integer; var jml, sel: integer);
begin
  jml := a + b;
  sel := a - b;
  a := 0;  { hanya salinan }
end;

procedure tambahSatu(var n: integer);
begin
  n := n + 1;
end;

begin
  x := 3;
  y := 8;
  tukar(x, y);
  writeln('x = ', x, ', y = ', y);
  s1 := 'pagi';
  s2 := 'malam';
  tukarTeks(s1, s2);
  writeln(s1, ' ', s2);
  hitung(x, y, jumlah, selisih);
  writeln('jumlah = ', jumlah, ', selisih = ', selisih, ', x tetap ', x);
  tambahSatu(x);
  tambahSatu(x);
  writeln('x = ', x);
end.
