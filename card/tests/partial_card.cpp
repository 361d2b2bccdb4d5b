// A card library that lacks FREQOUT, for the binding's missing-routine test.
#include "card/qtx32dll.h"

extern "C" {
void PORTOUT(int32_t, int32_t, int32_t) {}
void CONFIGIN(int32_t, int16_t*, int16_t*) {}
void INITIALIZECARD(int32_t, int32_t) {}
void DLLDATE(float*) {}
void LOADMAX532(int32_t, int32_t, int32_t, int32_t) {}
void NEWINPUT(int32_t, int32_t, int16_t*, int16_t*) {}
void NEWINPUTSET(int32_t, int16_t*, int32_t, int32_t, int16_t*) {}
void LOADFILTER(int32_t, const int16_t*, int32_t) {}
void SHOCKTEST(int32_t, int32_t, int32_t) {}
void SHOCKSAMPLE(int32_t, int16_t*, int32_t, int32_t, int16_t*) {}
void TBFFTDLL(float*, float*, int32_t, int32_t) {}
}
