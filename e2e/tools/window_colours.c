/* Prints how many distinct colours a sample of a window's pixels holds (0 when the window can't
 * be read), so the start-up benchmark and the tests can see when a page has first been painted.
 *
 *   window_colours WINDOW-ID
 *
 * pkg-config: x11 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

#define MAX_COLOURS 64

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: window_colours WINDOW-ID\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        return 1;
    }
    Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    unsigned long colours[MAX_COLOURS];
    int count = 0;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        XImage *image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                                  (unsigned)attributes.height, AllPlanes, ZPixmap);
        for (int y = 0; image && y < attributes.height && count < MAX_COLOURS; y += 7) {
            for (int x = 0; x < attributes.width && count < MAX_COLOURS; x += 5) {
                unsigned long pixel = XGetPixel(image, x, y);
                int known = 0;
                for (int i = 0; i < count && !known; ++i) {
                    known = colours[i] == pixel;
                }
                if (!known) {
                    colours[count++] = pixel;
                }
            }
        }
        if (image) {
            XDestroyImage(image);
        }
    }
    printf("%d\n", count);
    XCloseDisplay(display);
    return 0;
}
