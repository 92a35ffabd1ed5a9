program RepeatUntil;
var
  pilihan: integer;
begin
  repeat
    writeln('=== MENU ===');
    writeln('1. Sapa');
    writeln('2. Info');
    writeln('3. Keluar');
    write('Pilihan: ');
    readln(pilihan);
    case pilihan of
      1: writeln('Halo, selamat belajar Pascal!');
      2: writeln('Menu ini diulang dengan repeat-until.');
      3: writeln('Sampai jumpa!');
    else
      writeln('Pilihan tidak ada');
    end;
  until pilihan = 3;
end.
