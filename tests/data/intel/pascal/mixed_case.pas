PROGRAM HurufBesarKecil;
USES Crt;

CONST
  MAKS = 5;

VAR
  i, Jumlah: Integer;
  Rata: Real;
  Nama: String;

FUNCTION Kuadrat(N: Integer): Integer;
BEGIN
  Kuadrat := N * N;
END;

BEGIN
  Nama := 'Pascal';
  Jumlah := 0;
  FOR i := 1 TO MAKS DO
    Jumlah := Jumlah + Kuadrat(i);
  Rata := Jumlah / MAKS;
  WriteLn(Nama, ': ', Jumlah, ' ', Rata:0:2);
  IF Odd(Jumlah) THEN
    WriteLn('ganjil')
  ELSE
    WriteLn('genap');
END.
