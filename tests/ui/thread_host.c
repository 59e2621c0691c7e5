/* A plain C host calling the module from the wrong threads: the first call, from
 * a second thread, is refused with empty material records; a call from another
 * thread while the main thread's call runs is refused the same way; then the
 * main thread's call runs (its main window closed as a window manager would,
 * by WM_DELETE_WINDOW) and returns both records.
 *   thread_host LIBRARY        (under an X server: xvfb-run)
 * Prints one line per check; exits 0 when all hold. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "ortwal/ortwal_module.h"

typedef int (*RunEx)(uintptr_t, char*, size_t, const char**, const char**);

static RunEx run;
static atomic_int mainCallDone;
static int failures;

struct Refusal {
  int result;
  const char* material1;
  const char* material2;
  char path[PATH_MAX];
};

static void check(int ok, const char* what) {
  printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

static void* refusedCall(void* out) {
  struct Refusal* r = out;
  strcpy(r->path, "unchanged");
  r->material1 = r->material2 = "not set";
  r->result = run(0, r->path, sizeof r->path, &r->material1, &r->material2);
  return NULL;
}

static int refusedCleanly(const struct Refusal* r) {
  return r->result == ORTWAL_CALL_REFUSED && r->material1 && !*r->material1 && r->material2 && !*r->material2 &&
         strcmp(r->path, "unchanged") == 0;
}

/* Whether an X window belongs to this process (Qt sets _NET_WM_PID). */
static int ours(Display* x, Window w, Atom pidAtom) {
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = NULL;
  int mine = 0;
  if (XGetWindowProperty(x, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
      data && count == 1)
    mine = *(unsigned long*)data == (unsigned long)getpid();
  if (data) XFree(data);
  return mine;
}

/* Beside the main thread's call: once its window shows, a call from here must be
 * refused; then every window of ours is asked to close until the call returns. */
static void* windowCloser(void* unused) {
  (void)unused;
  Display* x = XOpenDisplay(NULL);
  if (!x) {
    check(0, "X display for closing the main window");
    return NULL;
  }
  const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
  const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
  int concurrentChecked = 0;
  for (int round = 0; round < 600 && !atomic_load(&mainCallDone); ++round) { /* 60 s at most */
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int shown = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable || !ours(x, children[i], pidAtom))
          continue;
        shown = 1;
        if (!concurrentChecked) continue;
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = children[i];
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)deleteWindow;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, children[i], False, NoEventMask, &e);
      }
      if (children) XFree(children);
    }
    XFlush(x);
    if (shown && !concurrentChecked) {
      struct Refusal r;
      refusedCall(&r);
      check(refusedCleanly(&r), "a call beside the running one is refused with empty records");
      concurrentChecked = 1;
    }
    usleep(100000);
  }
  check(concurrentChecked, "the main thread's call showed its main window");
  XCloseDisplay(x);
  return NULL;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: thread_host LIBRARY\n");
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    fprintf(stderr, "thread_host: %s\n", dlerror());
    return 2;
  }
  run = (RunEx)dlsym(module, "AxlonRun_OrtwalCalcEx");
  if (!run) return 2;

  pthread_t thread;
  struct Refusal first;
  pthread_create(&thread, NULL, refusedCall, &first);
  pthread_join(thread, NULL);
  check(refusedCleanly(&first), "the first call, from a second thread, is refused with empty records");

  pthread_t closer;
  pthread_create(&closer, NULL, windowCloser, NULL);
  char path[PATH_MAX] = "";
  const char* material1 = NULL;
  const char* material2 = NULL;
  const int result = run(0, path, sizeof path, &material1, &material2);
  atomic_store(&mainCallDone, 1);
  pthread_join(closer, NULL);
  check(result == ORTWAL_NO_RESULTS, "then the main thread's call runs and ends without results");
  check(material1 && strchr(material1, '#') && material2 && strchr(material2, '#'),
        "and hands back both material records");
  dlclose(module);
  return failures ? 1 : 0;
}
