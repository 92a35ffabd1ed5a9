public class Recursion {
static long fact(int n){return n<=1?1:n*fact(n-1);}
static long fib(int n){if(n<2){return n;}return fib(n-1)+fib(n-2);}
static void hanoi(int n,char a,char b,char c){if(n==0){return;}hanoi(n-1,a,c,b);System.out.println(a+" -> "+b);hanoi(n-1,c,b,a);}
static boolean palindrome(String s){return s.length()<2||(s.charAt(0)==s.charAt(s.length()-1)&&palindrome(s.substring(1,s.length()-1)));}
public static void main(String[] args){
System.out.println(fact(10)+" "+fib(15)+" "+palindrome("katak"));
hanoi(2,'A','C','B');
}
}
