/* A measuring aid loaded into the desktop program with LD_PRELOAD by measure_desktop.sh:
 * it counts the texture uploads of the window thread and, of them, the new pictures (an
 * upload whose pixels differ from the previous upload), without any hook in the program.
 * The counts live in the file UPLOAD_COUNTER_FILE names (four little-endian 64-bit
 * numbers: uploads, new pictures, CPU nanoseconds spent comparing, buffer swaps). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

enum { kUploads, kNewPictures, kCompareNanoseconds, kSwaps, kCounters };

static volatile uint64_t* counters;
static unsigned char* previous;
static size_t previousSize;

__attribute__((constructor)) static void OpenCounterFile(void) {
  const char* path = getenv("UPLOAD_COUNTER_FILE");
  if (path == NULL) return;
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const size_t size = kCounters * sizeof(uint64_t);
  if (ftruncate(fd, (off_t)size) == 0) {
    void* map = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) counters = map;
  }
  close(fd);
}

static uint64_t ThreadNanoseconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

/* The program uploads 4 bytes per pixel (BGRA, 8_8_8_8_REV). */
static void Count(int width, int height, const void* pixels) {
  if (counters == NULL || pixels == NULL || width <= 0 || height <= 0) return;
  const uint64_t start = ThreadNanoseconds();
  const size_t size = (size_t)width * (size_t)height * 4;
  counters[kUploads]++;
  if (size != previousSize || memcmp(previous, pixels, size) != 0) {
    counters[kNewPictures]++;
    if (size != previousSize) {
      free(previous);
      previous = malloc(size);
      previousSize = previous != NULL ? size : 0;
    }
    if (previous != NULL) memcpy(previous, pixels, size);
  }
  counters[kCompareNanoseconds] += ThreadNanoseconds() - start;
}

void glTexImage2D(unsigned target, int level, int internalFormat, int width, int height,
                  int border, unsigned format, unsigned type, const void* pixels) {
  static void (*real)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
  if (real == NULL) real = dlsym(RTLD_NEXT, "glTexImage2D");
  Count(width, height, pixels);
  real(target, level, internalFormat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(unsigned target, int level, int x, int y, int width, int height,
                     unsigned format, unsigned type, const void* pixels) {
  static void (*real)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
  if (real == NULL) real = dlsym(RTLD_NEXT, "glTexSubImage2D");
  Count(width, height, pixels);
  real(target, level, x, y, width, height, format, type, pixels);
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static void (*real)(void*, unsigned long);
  if (real == NULL) real = dlsym(RTLD_NEXT, "glXSwapBuffers");
  if (counters != NULL) counters[kSwaps]++;
  real(display, drawable);
}
