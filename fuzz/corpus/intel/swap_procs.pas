program TukarNilai;
uses crt;

var
  a, b: integer;
  total: longint;

procedure swap(var a, b: integer);
var
  t: integer;
begin
  t := a;
  a := b;
  b := t;
end;

function jumlah(x, y: integer): longint;
begin
  jumlah := x + y;
end;

procedure cetak(const judul: string; nilai: longint);
begin
  writeln(judul, ': ', nilai);
end;

begin
  clrscr;
  read(a);
  readln(b);
  swap(a, b);
  writeln('a = ', a, ', b = ', b);
  total := jumlah(a, b);
  inc(total);
  dec(total, 2);
  cetak('total', total);
end.
