program DeretReal;
var
  i: integer;
  jumlah, suku: real;
begin
  { 1 + 1/2 + 1/4 + ... }
  jumlah := 0;
  suku := 1;
  i := 0;
  while suku > 0.001 do
  begin
    jumlah := jumlah + suku;
    suku := suku / 2;
    i := i + 1;
  end;
  writeln('Suku dijumlah: ', i);
  writeln('Jumlah deret: ', jumlah:0:4);
  { deret harmonik }
  jumlah := 0;
  for i := 1 to 10 do
    jumlah := jumlah + 1 / i;
  writeln('H(10) = ', jumlah:8:5);
  writeln('akar 2 = ', sqrt(2):0:6);
  writeln('kuadrat 1.5 = ', sqr(1.5):0:2);
  writeln('abs(-3.25) = ', abs(-3.25):0:2, ', abs(-7) = ', abs(-7));
  writeln('round(2.5) = ', round(2.5), ', round(3.5) = ', round(3.5), ', round(-2.5) = ', round(-2.5));
  writeln('round(2.7) = ', round(2.7), ', trunc(-2.7) = ', trunc(-2.7));
  writeln('2.675 -> ', 2.675:0:2, ', 1.005 -> ', 1.005:0:2, ', 0.125 -> ', 0.125:0:2);
  suku := 0.1;
  jumlah := 0.2;
  jumlah := suku + jumlah;
  writeln('0.1 + 0.2 = ', jumlah:0:17, ' (bukan tepat 0.3)');
  writeln('7 / 3 = ', 7 / 3:0:3, ', 2 / 3 = ', 2 / 3:0:0, ', 1e-3 = ', 0.001:0:2);
end.
