#include <iostream>
int square(int x){return x*x;}
int cube(int x){return x*square(x);}
bool even(int x){return x%2==0;}
void greet(const char*who){std::cout<<"halo "<<who<<"\n";}
int clamp(int v,int lo,int hi){if(v<lo){return lo;}else if(v>hi){return hi;}else{return v;}}
int sign(int v){if(v>0){return 1;}else{return v<0?-1:0;}}
int main(){greet("dunia");for(int i=-2;i<=2;i++){std::cout<<square(i)<<" "<<cube(i)<<" "<<even(i)<<" "<<clamp(i,-1,1)<<" "<<sign(i)<<"\n";}return 0;}
