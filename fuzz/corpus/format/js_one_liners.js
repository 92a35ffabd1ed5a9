function square(x){return x*x;}
function even(x){return x%2===0;}
function clamp(v,lo,hi){if(v<lo){return lo;}else if(v>hi){return hi;}else{return v;}}
function sign(v){if(v>0){return 1;}else{return v<0?-1:0;}}
const obj={a:1,b:{c:2}};
for(let i=-2;i<=2;i++){console.log(square(i),even(i),clamp(i,-1,1),sign(i),obj.b.c);}
