/* The routines of the card driver library, as the controller programs call
 * them. Every argument is one 32-bit value or a pointer: addresses and codes
 * by value, results through pointers. No routine returns a value.
 *
 * The library file is "QTX32DLL.so", loaded from the program's own folder. */
#ifndef QTX32DLL_H
#define QTX32DLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes control register `reg` (2 current sources, 6 sample clock). */
typedef void (*PORTOUT_fn)(int32_t address, int32_t reg, int32_t value);
/* Reads the card's configuration word and serial number. */
typedef void (*CONFIGIN_fn)(int32_t address, int16_t* configWord, int16_t* serialNumber);
/* Prepares the card. */
typedef void (*INITIALIZECARD_fn)(int32_t address, int32_t sampleClockCode);
/* The library's version number. */
typedef void (*DLLDATE_fn)(float* version);
/* Loads converter pair `chip` (2 to 5) with two 12-bit values. */
typedef void (*LOADMAX532_fn)(int32_t address, int32_t chip, int32_t valueA, int32_t valueB);
/* One 12-bit sample of `channel` (0 to 4, mid-scale 2048) and the digital
 * input word (bits 0 to 7 = lines 1 to 8, active low). */
typedef void (*NEWINPUT_fn)(int32_t address, int32_t channel, int16_t* sample, int16_t* digitalWord);
/* A block: channel c's sample k at buffer[(c - 1) * n + k]; writes exactly
 * channels * n elements. */
typedef void (*NEWINPUTSET_fn)(int32_t address, int16_t* buffer, int32_t n, int32_t channels,
                               int16_t* digitalWord);
/* Loads the drive filter from coefficients[0..255], one half of a symmetric
 * (linear-phase) filter. `count` is 1024 as the callers pass it. */
typedef void (*LOADFILTER_fn)(int32_t address, const int16_t* coefficients, int32_t count);
/* Random: clock code and drive clip code. Shock: 0, 128. */
typedef void (*SHOCKTEST_fn)(int32_t address, int32_t code, int32_t level);
/* Plays the drive codes of buffer[0..n] and returns channel 1 in
 * buffer[1..n] and channel 2 in buffer[n+1..2n]; uses elements 0 to 2n. */
typedef void (*SHOCKSAMPLE_fn)(int32_t address, int16_t* buffer, int32_t n, int32_t channels,
                               int16_t* scratch);
/* In-place complex transform of elements 1 to n of re and im (element 0 is
 * not touched); direction 1 forward, -1 inverse. */
typedef void (*TBFFTDLL_fn)(float* re, float* im, int32_t n, int32_t direction);
/* Sets the drive oscillator frequency. */
typedef void (*FREQOUT_fn)(int32_t address, float frequencyWord);

#ifdef __cplusplus
}
#endif

#endif
