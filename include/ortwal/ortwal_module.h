/* The entry points of the gear-pair calculation module libOrtwalW.so.
 *
 * Each call runs the module's own modal user interface until the user closes
 * its main window. Call only from the host's main (GUI) thread, one call at a
 * time (any other call is refused): a host that is a Qt program keeps its
 * QApplication and calls from its thread; other hosts get one created by the
 * module on the process's main thread and kept for later calls. Texts are Windows-1251,
 * zero-terminated; paths are the platform's bytes.
 */
#ifndef ORTWAL_MODULE_H
#define ORTWAL_MODULE_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The shaft-design host's call. `dataPath` names the data file to read, or is
 * empty to work on the temporary file; it must be a buffer of PATH_MAX bytes:
 * when the result is true (a geometric calculation wrote its results) the
 * path of the file written is stored there, never more than PATH_MAX bytes
 * with the terminator (a path that does not fit makes the result false and is
 * not stored; the Ex form tells that case apart).
 * `materialText1` and `materialText2` always receive the material records of
 * the driving and the driven gear, valid until the next call; a refused call
 * gives empty texts. */
bool AxlonRun_OrtwalCalc(uintptr_t ownerWindow, char* dataPath, const char** materialText1,
                         const char** materialText2);

/* Results of AxlonRun_OrtwalCalcEx. */
enum {
  ORTWAL_NO_RESULTS = 0,          /* no geometric calculation finished; dataPath unchanged */
  ORTWAL_RESULTS_WRITTEN = 1,     /* results written; dataPath holds the file's path */
  ORTWAL_PATH_BUFFER_TOO_SMALL = 2, /* results written, but the path does not fit: dataPath unchanged */
  ORTWAL_CALL_REFUSED = -1        /* no call possible (another call runs, not the main thread, no GUI) */
};

/* As AxlonRun_OrtwalCalc, with the capacity of `dataPath` in bytes; nothing is
 * ever written past it. */
int AxlonRun_OrtwalCalcEx(uintptr_t ownerWindow, char* dataPath, size_t dataPathSize, const char** materialText1,
                          const char** materialText2);

/* The plain launcher's call: the module works on the temporary data file. */
void Run_OrtwalCalc(uintptr_t ownerWindow);

#ifdef __cplusplus
}
#endif

#endif
