program fungsi_loop;
var
  n: integer;

function jumlahDigit(x: integer): integer;
var
  total: integer;
begin
  total := 0;
  while x > 0 do
  begin
    total := total + x mod 10;
    x := x div 10;
  end;
  jumlahDigit := total;
end;

function pangkat(a, b: integer): integer;
var
  i, hasil: integer;
begin
  hasil := 1;
  for i := 1 to b do
    hasil := hasil * a;
  pangkat := hasil;
end;

procedure garis(panjang: integer);
var
  i: integer;
begin
  for i := 1 to panjang do
    write('=');
  writeln;
end;

begin
  readln(n);
  garis(n);
  writeln('Jumlah digit: ', jumlahDigit(n));
  writeln('3 pangkat 4 = ', pangkat(3, 4));
  garis(n div 2);
end.
