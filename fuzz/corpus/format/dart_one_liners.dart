int square(int x){return x*x;}
bool isEven(int x){return x%2==0;}
int clampTo(int v,int lo,int hi){if(v<lo){return lo;}else if(v>hi){return hi;}else{return v;}}
String sign(int v){if(v>0){return 'positif';}else{return v<0?'negatif':'nol';}}
void main(){for(var i=-2;i<=2;i++){print('${square(i)} ${isEven(i)} ${clampTo(i,-1,1)} ${sign(i)}');}}
