#include <iostream>
using namespace std;

// TODO: tulis fungsi rekursif int faktorial(int n) dengan base case n <= 1

int main() {
  cout << "Faktorial 1 sampai 12" << endl;

  // TODO: for (int i = 1; i <= 12; i++) cetak i << "! = " << faktorial(i)
  // TODO: coba juga 13, lalu jelaskan mengapa hasilnya salah (overflow)
  return 0;
}
