program Faktorial;
var
  i: integer;

function faktorial(n: integer): integer;
var
  k: integer;
begin
  faktorial := 1;
  for k := 2 to n do
    faktorial := faktorial * k;
end;

function maks(a, b: integer): integer;
begin
  maks := a;
  if b > a then
    maks := b;
end;

begin
  for i := 0 to 12 do
    writeln(i:2, '! = ', faktorial(i));
  writeln('maks(3, 8) = ', maks(3, 8));
  writeln('maks(9, 2) = ', maks(9, 2));
end.
