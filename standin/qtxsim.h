/* Extra routine of the stand-in card library only, for tests: the real card
 * library has no such routine and the binding never asks for it. */
#ifndef QTXSIM_H
#define QTXSIM_H

#ifdef __cplusplus
extern "C" {
#endif

/* Puts the simulated card back into its power-up state (registers,
 * converters, drive filter, sine oscillator, shaker at rest, noise seeds). */
typedef void (*QTXSIM_RESET_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
