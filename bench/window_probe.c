/* A preloaded probe for bench/window.sh: counts the frames a game presents and
 * notes when the first frame with a picture on it (not one flat colour) was
 * presented. It sits in front of SDL 2's SDL_RenderPresent and SDL 1.2's
 * SDL_Flip / SDL_UpdateRect(s) and writes "frames first_ns last_ns" (real-time
 * clock) to the file named by $VX_PROBE_FILE after every frame. With
 * $VX_PROBE_DUMP set, the first drawn frame is also written there as a PPM, and
 * after a SIGUSR1 the next frame is written to $VX_PROBE_DUMP.later.ppm.
 *
 *   cc -shared -fPIC -O2 -o window_probe.so window_probe.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long frames;
static int depth; /* SDL 1.2 may call its own update functions from SDL_Flip: one frame */
static long long firstDrawn, last;
static int out = -2;
static volatile sig_atomic_t snap;

static void Snap(int signal) {
    (void)signal;
    snap = 1;
}

__attribute__((constructor)) static void Install(void) {
    if (getenv("VX_PROBE_DUMP")) signal(SIGUSR1, Snap);
}

static long long Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void Record(void) {
    ++frames;
    last = Now();
    if (out == -2) {
        const char* name = getenv("VX_PROBE_FILE");
        out = name ? open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (out < 0) return;
    char line[96];
    int n = snprintf(line, sizeof line, "%ld %lld %lld\n", frames, firstDrawn, last);
    if (pwrite(out, line, (size_t)n, 0) < 0) return;
    if (ftruncate(out, n) < 0) return;
}

/* Whether a frame holds a picture: more than a few colours on a coarse grid. */
static int Drawn(const uint8_t* pixels, int w, int h, int pitch, int bytes) {
    uint32_t seen[8];
    int distinct = 0;
    for (int gy = 0; gy < 24; ++gy)
        for (int gx = 0; gx < 32; ++gx) {
            const uint8_t* p = pixels + (size_t)((2 * gy + 1) * h / 48) * (size_t)pitch +
                               (size_t)((2 * gx + 1) * w / 64) * (size_t)bytes;
            uint32_t v = 0;
            memcpy(&v, p, (size_t)(bytes < 4 ? bytes : 4));
            int known = 0;
            for (int i = 0; i < distinct; ++i)
                known |= seen[i] == v;
            if (!known) {
                if (distinct == 7) return 1;
                seen[distinct++] = v;
            }
        }
    return 0;
}

static void Dump(const uint8_t* pixels, int w, int h, int pitch, int bytes, const char* suffix) {
    const char* base = getenv("VX_PROBE_DUMP");
    char name[4096];
    if (!base || snprintf(name, sizeof name, "%s%s", base, suffix) >= (int)sizeof name) return;
    FILE* f = fopen(name, "wb");
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = 0;
            memcpy(&v, pixels + (size_t)y * (size_t)pitch + (size_t)x * (size_t)bytes, (size_t)bytes);
            unsigned char rgb[3] = {(unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
}

static int Wanted(void) { return !firstDrawn || snap; }

static void Check(const uint8_t* pixels, int w, int h, int pitch, int bytes) {
    if (!pixels || w <= 0 || h <= 0) return;
    if (snap) snap = 0, Dump(pixels, w, h, pitch, bytes, ".later.ppm");
    if (firstDrawn || !Drawn(pixels, w, h, pitch, bytes)) return;
    firstDrawn = Now();
    Dump(pixels, w, h, pitch, bytes, "");
}

/* SDL 2 */
typedef struct SDL_Renderer SDL_Renderer;
typedef int (*OutputSizeFn)(SDL_Renderer*, int*, int*);
typedef int (*ReadPixelsFn)(SDL_Renderer*, const void*, uint32_t, void*, int);

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*);
    if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (Wanted()) {
        OutputSizeFn size = (OutputSizeFn)dlsym(RTLD_DEFAULT, "SDL_GetRendererOutputSize");
        ReadPixelsFn read = (ReadPixelsFn)dlsym(RTLD_DEFAULT, "SDL_RenderReadPixels");
        int w = 0, h = 0;
        if (size && read && size(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            uint8_t* buffer = malloc((size_t)w * (size_t)h * 4);
            const uint32_t ARGB8888 = 0x16362004u;
            if (buffer && read(renderer, NULL, ARGB8888, buffer, w * 4) == 0) Check(buffer, w, h, w * 4, 4);
            free(buffer);
        }
    }
    next(renderer);
    Record();
}

/* SDL 1.2: the start of its public surface and pixel format. */
typedef struct {
    void* palette;
    uint8_t bitsPerPixel, bytesPerPixel;
} Format12;
typedef struct {
    uint32_t flags;
    Format12* format;
    int w, h;
    uint16_t pitch;
    void* pixels;
} Surface12;

static void CheckSurface(Surface12* s) {
    if (Wanted() && s && s->format && s->format->bytesPerPixel >= 2)
        Check(s->pixels, s->w, s->h, s->pitch, s->format->bytesPerPixel);
}

int SDL_Flip(Surface12* screen) {
    static int (*next)(Surface12*);
    if (!next) next = (int (*)(Surface12*))dlsym(RTLD_NEXT, "SDL_Flip");
    CheckSurface(screen);
    ++depth;
    int r = next(screen);
    if (--depth == 0) Record();
    return r;
}

void SDL_UpdateRects(Surface12* screen, int count, void* rects) {
    static void (*next)(Surface12*, int, void*);
    if (!next) next = (void (*)(Surface12*, int, void*))dlsym(RTLD_NEXT, "SDL_UpdateRects");
    CheckSurface(screen);
    ++depth;
    next(screen, count, rects);
    if (--depth == 0) Record();
}

void SDL_UpdateRect(Surface12* screen, int32_t x, int32_t y, uint32_t w, uint32_t h) {
    static void (*next)(Surface12*, int32_t, int32_t, uint32_t, uint32_t);
    if (!next) next = (void (*)(Surface12*, int32_t, int32_t, uint32_t, uint32_t))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    CheckSurface(screen);
    ++depth;
    next(screen, x, y, w, h);
    if (--depth == 0) Record();
}
