/*
 * Counts lines, words and characters on standard input.
 */
#include <stdio.h>
int main(void){
/* An int c keeps EOF distinct. */
int c,lines=0,words=0,chars=0,inword=0;
while((c=getchar())!=EOF){
++chars;
if(c=='\n')++lines;
if(c==' '||c=='\n'||c=='\t')inword=0;
else if(!inword){inword=1;++words;}
}
printf("%d %d %d\n",lines,words,chars);
return 0;
}
