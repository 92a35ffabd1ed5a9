program MenuUlang;
var
  pilihan: integer;
  saldo: real;
  jumlah: real;
begin
  saldo := 100000;
  repeat
    writeln('1. Setor  2. Tarik  3. Cek saldo  0. Keluar');
    write('Pilihan: ');
    readln(pilihan);
    case pilihan of
      1: begin
           write('Jumlah setor: ');
           readln(jumlah);
           saldo := saldo + jumlah;
         end;
      2: begin
           write('Jumlah tarik: ');
           readln(jumlah);
           if jumlah > saldo then
             writeln('Saldo tidak cukup')
           else
             saldo := saldo - jumlah;
         end;
      3: writeln('Saldo: Rp ', saldo:0:2);
      0: writeln('Terima kasih');
    else
      writeln('Pilihan tidak ada');
    end;
  until pilihan = 0;
end.
