function menu(choice) {
switch (choice) {
case "1":
return "Tambah";
case "2": return "Hapus";
case "3": {
const label = "Ubah";
return label.toUpperCase();
}
default:
return "Tidak dikenal";
}
}
["1", "2", "3", "9"].forEach(function (c) {
console.log(c, menu(c));
});
