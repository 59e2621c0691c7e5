/* A host linked to libOrtwalW.so: the loader maps the module at start-up (its
 * own directory found, nothing shown); the entry points resolve. */
#include <ortwal/ortwal_module.h>
#include <stdio.h>

int main(void) {
  int (*ex)(uintptr_t, char*, size_t, const char**, const char**) = AxlonRun_OrtwalCalcEx;
  bool (*run)(uintptr_t, char*, const char**, const char**) = AxlonRun_OrtwalCalc;
  void (*launch)(uintptr_t) = Run_OrtwalCalc;
  printf("Ortwal %s in %s: %s\n", ORTWAL_FOUND_VERSION, ORTWAL_MODULE_DIR,
         ex && run && launch && ORTWAL_RESULTS_WRITTEN == 1 ? "entry points linked" : "entry points missing");
  return 0;
}
