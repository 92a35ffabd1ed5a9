program fungsi;
var
  n: integer;

function kuadrat(x: integer): integer;
begin
  kuadrat := x * x;
end;

function faktorial(n: integer): integer;
begin
  if n <= 1 then
    faktorial := 1
  else
    faktorial := n * faktorial(n - 1);
end;

function maks(a, b: integer): integer;
begin
  maks := b;
  if a > b then
    maks := a;
end;

begin
  readln(n);
  writeln('Kuadrat: ', kuadrat(n));
  writeln('Faktorial: ', faktorial(n));
  writeln('Maks: ', maks(n, 4));
end.
