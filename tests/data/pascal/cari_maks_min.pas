program CariMaksMin;
var
  i, x, terbesar, terkecil, n: integer;
  total: integer;

function lebihBesar(a, b: integer): integer;
begin
  if a > b then lebihBesar := a else lebihBesar := b;
end;

function lebihKecil(a, b: integer): integer;
begin
  if a < b then exit(a);
  exit(b);
end;

begin
  readln(n);
  readln(x);
  terbesar := x;
  terkecil := x;
  total := x;
  for i := 2 to n do
  begin
    readln(x);
    terbesar := lebihBesar(terbesar, x);
    terkecil := lebihKecil(terkecil, x);
    total := total + x;
  end;
  writeln('Terbesar: ', terbesar);
  writeln('Terkecil: ', terkecil);
  writeln('Rata-rata: ', total / n:0:3);
end.
