/*
 * Prints a default configuration, with macros set at build time choosing the platform name,
 * logging and an extra line.
 */
#include <stdio.h>

#ifndef VERBOSE
/* Applies unless the build defines VERBOSE itself. */
#define VERBOSE 0
#endif

/* The do/while wrapper makes LOG a single statement, even in an unbraced if. */
#define LOG(fmt, ...) \
    do { \
        if (VERBOSE) { fprintf(stderr, fmt "\n", __VA_ARGS__); } \
    } while (0)

#if defined(_WIN32)
static const char *os_name(void) { return "windows"; }
#elif defined(__linux__)
static const char *os_name(void) { return "linux"; }
#else
static const char *os_name(void) { return "lain"; }
#endif

struct config {
    int width;
    int height;
    const char *title;
};

static struct config defaults(void) {
    struct config c = {
        .width = 640,
        .height = 480,
        .title = "Quorvane { demo }",
    };
    return c;
}

int main(void) {
    struct config c = defaults();
    LOG("os=%s", os_name());
    printf("%s %dx%d\n", c.title, c.width, c.height);
#ifdef EXTRA
    printf("extra\n");
#endif
    return 0;
}
