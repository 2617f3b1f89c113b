/* Start-up for the scenes program on a Cortex-M board: the vector table,
 * and a reset handler that enables the FPU where there is one, lays out
 * memory, opens the semihosting console and runs main. Output and the exit
 * status go to the host through semihosting. */
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

extern uint32_t __data_load[], __data_start[], __data_end[], __bss_start[], __bss_end[];
/* The initial stack pointer, declared as a function so that it fits the
 * table of handlers; only its address is used. */
extern void __stack_top(void);
extern void (*__init_array_start[])(void);
extern void (*__init_array_end[])(void);
extern void initialise_monitor_handles(void);
extern int main(void);

void reset_handler(void) {
#if defined(__ARM_FP)
    /* Full access to coprocessors 10 and 11, before any float instruction. */
    *(volatile uint32_t*)0xE000ED88u |= 0xFu << 20;
    __asm volatile("dsb\n\tisb" ::: "memory");
#endif
    uint32_t *src = __data_load, *dst = __data_start;
    while (dst < __data_end) *dst++ = *src++;
    for (dst = __bss_start; dst < __bss_end;) *dst++ = 0;
    initialise_monitor_handles();
    for (void (**f)(void) = __init_array_start; f < __init_array_end; ++f) (*f)();
    exit(main());
}

/* exit() ends with _fini, which the start files would bring; there is
 * nothing to undo. */
void _fini(void);
void _fini(void) {}

/* Any fault ends the run with a failure the host sees. */
static void fault_handler(void) { _exit(3); }

__attribute__((section(".vectors"), used)) static void (*const vectors[16])(void) = {
    __stack_top,
    reset_handler,
    fault_handler,
    fault_handler,
    fault_handler,
    fault_handler,
    fault_handler,
    0,
    0,
    0,
    0,
    fault_handler,
    fault_handler,
    0,
    fault_handler,
    fault_handler,
};
