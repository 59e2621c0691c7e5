// The loaded module and one call of it: a QApplication when the host has none,
// the windows, the data file, and the results handed back.
#include "module/module_entry.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <QWindow>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <string>

#include "ui/module_call.h"
#include "forms/material_record.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "support/language.h"
#include "support/product.h"
#include "ui/accessible_names.h"
#include "ui/help.h"
#include "ui/language_setting.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace ortwal {
namespace {

// QApplication keeps references to argc and argv: they outlive it.
int appArgc = 1;
char appName[] = "ortwal";
char* appArgv[] = {appName, nullptr};

// Set while a call runs; a call from another thread at that time is refused
// without touching anything of the running one.
std::atomic<bool> callRunning{false};
std::string hostMaterialText1, hostMaterialText2;

bool onProcessMainThread() { return ::gettid() == ::getpid(); }

// A QApplication for the call: the host's, or one of ours, created once and
// kept. Qt's widgets live on the thread of the application: ours is made only
// on the process's main thread, and every call comes from the application's thread.
bool ensureApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    if (!qobject_cast<QApplication*>(existing)) {
      std::fprintf(stderr, "ortwal: the host's Qt application cannot show windows (no QApplication)\n");
      return false;
    }
    if (QThread::currentThread() != existing->thread()) {
      std::fprintf(stderr, "ortwal: the module must be called from the host's main thread\n");
      return false;
    }
    return true;
  }
  if (!onProcessMainThread()) {
    std::fprintf(stderr, "ortwal: the module must be called from the process's main thread\n");
    return false;
  }
  // QApplication sets the process locale from the environment; the host's
  // number formatting must not change under it.
  const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
  auto* app = new QApplication(appArgc, appArgv);
  std::setlocale(LC_ALL, savedLocale.c_str());
  app->setQuitOnLastWindowClosed(false);
  return true;
}

// The dictionary of the language chosen, and the texts made from it; a choice
// made in the menu during the last call applies from this one.
void applyLanguage(GearPairData& d) {
  const Language language = ChosenLanguage();
  if (!LoadLanguage(d.ModuleDir, language) && language == Language::English)
    std::fprintf(stderr, "ortwal: %s%s cannot be read: the texts stay Russian\n", d.ModuleDir.c_str(),
                 DictionaryFileName(language).c_str());
  d.ModuleTitle = ProductTitle();
  SetMessageCaption(d.ModuleTitle);
}

bool runCall(uintptr_t owner, const std::string& dataPath, bool autoWrite, std::string& writtenPath) {
  GearPairData& d = ModuleData();
  applyLanguage(d);
  QTranslator qtRussian;  // Qt's own buttons and dialogs in Russian; in English they are Qt's own
  if (CurrentLanguage() == Language::Russian &&
      qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtRussian);
  InstallAccessibleInterfaces();  // before the windows, which a screen reader may ask about while they are made

  CallFiles files;
  files.AutoWrite = autoWrite;
  const bool hostFile = !dataPath.empty();
  files.CallDataFile = hostFile ? dataPath : TemporaryDataFilePath();
  files.temporary = !hostFile;
  if (autoWrite) d.MaterialFromLibrary_1 = d.MaterialFromLibrary_2 = false;

  bool written = false;
  {
    ModuleCall call(d, files);
    if (owner) {
      call.main->winId();
      if (QWindow* ownerWindow = QWindow::fromWinId(static_cast<WId>(owner)))
        call.main->windowHandle()->setTransientParent(ownerWindow);
    }
    call.ResetToDefaults();
    if (hostFile) call.ReadDataFile(call.files.CallDataFile);
    call.exec();
    written = call.files.ResultsWritten;
    writtenPath = call.files.CallDataFile;
  }  // the windows are freed in reverse order here, however the call ended
  CloseHelp();
  hostMaterialText1 = Utf8ToCp1251(HostMaterialText(d, 1));
  hostMaterialText2 = Utf8ToCp1251(HostMaterialText(d, 2));
  return written;
}

}  // namespace

GearPairData& ModuleData() {
  static GearPairData data;
  return data;
}

void ModuleLoaded(const std::string& dir) {
  GearPairData& d = ModuleData();
  d.ModuleDir = dir;
  LoadLanguage(d.ModuleDir, Language::Russian);  // a call loads the language chosen
  d.ModuleTitle = ProductTitle();
  SetMessageCaption(d.ModuleTitle);
  SetHelpDirectory(d.ModuleDir);
}

void ModuleUnloaded() { FreeDictionary(); }

CallResult RunModuleCall(uintptr_t owner, const std::string& dataPath, bool autoWrite, std::string& writtenPath) {
  if (callRunning.exchange(true)) {
    std::fprintf(stderr, "ortwal: a call of the module is already running\n");
    return kCallRefused;
  }
  if (!ensureApplication()) {
    callRunning = false;
    return kCallRefused;
  }
  CallResult result = kCallNoResults;
  try {
    result = runCall(owner, dataPath, autoWrite, writtenPath) ? kCallResultsWritten : kCallNoResults;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ortwal: the call ended with an error: %s\n", e.what());
  }
  callRunning = false;
  return result;
}

const std::string& HostMaterialRecord(int gear) { return gear == 1 ? hostMaterialText1 : hostMaterialText2; }

}  // namespace ortwal
