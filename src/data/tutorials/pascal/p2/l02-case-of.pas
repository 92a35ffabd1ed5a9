program CaseOf;
var
  hari: integer;
begin
  hari := 3;
  writeln('Hari ke-', hari);
  case hari of
    1: writeln('Senin: upacara bendera');
    2: writeln('Selasa: praktik komputer');
    3: writeln('Rabu: pelajaran matematika');
    4: writeln('Kamis: olahraga');
    5: writeln('Jumat: kerja bakti');
    6: writeln('Sabtu: ekstrakurikuler');
  else
    writeln('Bukan hari sekolah, selamat berlibur!');
  end;
end.
