program Prosedur;

procedure Tukar(var a, b: integer);
var t: integer;
begin
  t := a; a := b; b := t;
end;

function Faktorial(n: integer): longint;
begin
  if n <= 1 then Faktorial := 1
  else Faktorial := n * Faktorial(n - 1);
end;

var x, y: integer;
begin
  x := 3; y := 4;
  Tukar(x, y);
  writeln(x, ' ', y, ' ', Faktorial(10));
end.
