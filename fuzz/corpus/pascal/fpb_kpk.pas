program FpbKpk;
var
  a, b: integer;

function fpb(x, y: integer): integer;
var
  sisa: integer;
begin
  while y <> 0 do
  begin
    sisa := x mod y;
    x := y;
    y := sisa;
  end;
  fpb := x;
end;

function kpk(x, y: integer): integer;
begin
  kpk := x div fpb(x, y) * y;
end;

begin
  readln(a, b);
  writeln('FPB(', a, ', ', b, ') = ', fpb(a, b));
  writeln('KPK(', a, ', ', b, ') = ', kpk(a, b));
  readln(a, b);
  writeln('FPB(', a, ', ', b, ') = ', fpb(a, b));
  writeln('KPK(', a, ', ', b, ') = ', kpk(a, b));
end.
