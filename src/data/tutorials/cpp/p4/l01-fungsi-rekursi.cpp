/*
 * Prints one sum, then the factorials of 1 to 5.
 */
#include <iostream>
using namespace std;

int tambah(int a, int b) {
  return a + b;
}

int faktorial(int n) {
  // Ends the recursion: faktorial(3) unwinds as 3 * 2 * 1 = 6.
  if (n <= 1) return 1;
  return n * faktorial(n - 1);
}

int main() {
  cout << "tambah(3, 4) = " << tambah(3, 4) << endl;
  for (int i = 1; i <= 5; i++) {
    cout << i << "! = " << faktorial(i) << endl;
  }
  return 0;
}
