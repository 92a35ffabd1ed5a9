public class OneLiners {
static int sq(int x){return x*x;}
static boolean even(int x){return x%2==0;}
static int abs(int x){if(x<0){return -x;}else{return x;}}
static String grade(int s){if(s>=85){return "A";}else if(s>=70){return "B";}else{return "C";}}
public static void main(String[] args){for(int i=-3;i<=3;i++){System.out.println(sq(i)+" "+even(i)+" "+abs(i)+" "+grade(i*30));}}
}
