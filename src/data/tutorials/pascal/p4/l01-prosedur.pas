program Prosedur;

procedure garis;
begin
  writeln('--------------------');
end;

procedure sapa(nama: string);
begin
  writeln('Halo, ', nama, '! Selamat datang.');
end;

begin
  garis;
  sapa('Budi');
  sapa('Siti');
  garis;
end.
