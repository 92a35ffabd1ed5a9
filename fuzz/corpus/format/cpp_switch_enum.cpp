#include <iostream>
#include <string>

enum class Token { Number, Plus, Minus, LParen, RParen, End };

Token classify(char c) {
switch (c) {
case '+': return Token::Plus;
case '-': return Token::Minus;
case '(': return Token::LParen;
case ')': return Token::RParen;
case '\0': return Token::End;
default:
if (c >= '0' && c <= '9') { return Token::Number; }
return Token::End;
}
}

std::string describe(Token t) {
switch (t) {
case Token::Number: return "angka";
case Token::Plus: case Token::Minus: return "operator";
case Token::LParen:
case Token::RParen:
return "kurung";
case Token::End: break;
}
return "akhir";
}

int main() {
std::string s = "(1+2)-3";
for (char c : s) std::cout << c << ": " << describe(classify(c)) << '\n';
return 0;
}
