program LingkupVariabel;
var
  x, hasil: integer;
  nama: string;

procedure ubahLokal;
var
  x: integer;  { menutupi x global }
begin
  x := 100;
  writeln('x lokal = ', x);
end;

procedure ubahGlobal;
begin
  x := x + 1;
end;

function kali(x: integer): integer;  { parameter menutupi x global }
var
  nama: integer;
begin
  nama := 3;
  kali := x * nama;
end;

procedure pemanggil;
var
  hasil: integer;
begin
  hasil := 7;
  ubahGlobal;
  writeln('hasil lokal pemanggil = ', hasil);
end;

begin
  x := 5;
  hasil := 1;
  nama := 'global';
  ubahLokal;
  writeln('x global = ', x);
  ubahGlobal;
  writeln('x global = ', x);
  writeln('kali(4) = ', kali(4), ', x global = ', x);
  pemanggil;
  writeln('x global = ', x, ', hasil global = ', hasil, ', nama = ', nama);
end.
