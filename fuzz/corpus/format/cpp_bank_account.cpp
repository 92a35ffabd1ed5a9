#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

class Account {
 public:
  Account(std::string owner, double balance = 0) : owner_(std::move(owner)), balance_(balance) {}
  bool withdraw(double amount) { if (amount > balance_) return false; balance_ -= amount; history_.push_back(-amount); return true; }
  void deposit(double amount) { balance_ += amount; history_.push_back(amount); }
  double balance() const { return balance_; }
  const std::string &owner() const { return owner_; }
  const std::vector<double> &history() const { return history_; }

 private:
  std::string owner_;
  double balance_;
  std::vector<double> history_;
};

int main() {
  Account a("Budi", 100);
  a.deposit(50);
  if (!a.withdraw(500)) std::cout << "saldo kurang\n";
  a.withdraw(30);
  std::cout << std::fixed << std::setprecision(2);
  for (double h : a.history()) std::cout << (h < 0 ? "-" : "+") << std::abs(h) << "\n";
  std::cout << a.owner() << ": " << a.balance() << "\n";
  return 0;
}
