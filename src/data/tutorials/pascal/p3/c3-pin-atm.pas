program PinATM;
const
  PIN_BENAR = 1234;  { PIN contoh untuk latihan, bukan PIN sungguhan }
var
  pin: integer;
begin
  write('Masukkan PIN: ');
  readln(pin);
  // TODO: bungkus dua baris di atas dengan repeat ... until pin = PIN_BENAR;
  // TODO: tampilkan 'PIN salah' setiap kali pin <> PIN_BENAR
  // TODO: setelah perulangan selesai, tampilkan 'Akses diterima'
end.
