/*
 * Prints squares with a for loop, then counts down with while.
 */
#include <iostream>
using namespace std;

int main() {
  cout << "For: kuadrat 1 sampai 5" << endl;
  for (int i = 1; i <= 5; i++) {
    cout << i << " x " << i << " = " << i * i << endl;
  }

  cout << "While: hitung mundur" << endl;
  int n = 3;
  while (n > 0) {
    cout << n << "..." << endl;
    // Without this step n stays 3 and the loop never ends.
    n--;
  }
  cout << "Mulai!" << endl;
  return 0;
}
