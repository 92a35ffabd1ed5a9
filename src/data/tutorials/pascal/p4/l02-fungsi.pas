program Fungsi;

function luas(p, l: integer): integer;
begin
  luas := p * l;
end;

function rataRata(a, b, c: integer): real;
begin
  rataRata := (a + b + c) / 3;
end;

function isLulus(nilai: real): boolean;
begin
  isLulus := nilai >= 75;
end;

var
  rata: real;
begin
  writeln('Luas 6 x 4 = ', luas(6, 4));
  rata := rataRata(80, 70, 90);
  writeln('Rata-rata 80, 70, 90 = ', rata:0:2);
  if isLulus(rata) then
    writeln('Status: lulus')
  else
    writeln('Status: belum lulus');
end.
