// Timings of the module a host loads: loading the library, and a call from its
// entry point until the main window is shown (offscreen).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <climits>
#include <cstdint>

namespace {

const char* kLibrary = ORTWAL_MODULE_DIR "/libOrtwalW.so";


// A fresh load, in a process without Qt as a plain host is: the probe prints
// the milliseconds its dlopen took.
void BM_LoadLibrary(benchmark::State& state) {
  for (auto _ : state) {
    FILE* probe = ::popen(ORTWAL_LOAD_PROBE " " ORTWAL_MODULE_DIR "/libOrtwalW.so", "r");
    double ms = -1;
    if (!probe || std::fscanf(probe, "%lf", &ms) != 1) state.SkipWithError("the library did not load");
    if (probe) ::pclose(probe);
    state.SetIterationTime(ms / 1000.0);
  }
}
BENCHMARK(BM_LoadLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CallUntilMainWindowShown(benchmark::State& state) {
  int argc = 1;
  char name[] = "module_bench";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  void* module = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  using Run = bool (*)(uintptr_t, char*, const char**, const char**);
  auto run = reinterpret_cast<Run>(::dlsym(module, "AxlonRun_OrtwalCalc"));
  if (!run) {
    state.SkipWithError("no entry point");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    double shownMs = 0;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == "TMainForm" && modal->isVisible()) {
        shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        poll->stop();
        poll->deleteLater();
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
      }
    });
    poll->start(0);
    char path[PATH_MAX] = "";
    const char* m1 = nullptr;
    const char* m2 = nullptr;
    clock.start();
    run(0, path, &m1, &m2);
    state.SetIterationTime(shownMs / 1000);
  }
}
BENCHMARK(BM_CallUntilMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
