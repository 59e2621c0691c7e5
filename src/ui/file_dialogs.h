// The module's file dialogs, with a hook through which tests answer them.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ortwal {

struct FileDialogRequest {
  bool save = false;     ///< a save dialog (asks before overwriting), else an open dialog
  QString title;         ///< translated
  QString filter;        ///< translated, e.g. "Файлы данных (*.ortwal_dat)"
  QString defaultSuffix; ///< appended to a name typed without it
  QString initialPath;
};

/// The chosen path, or nothing when the user cancelled.
std::optional<QString> AskFile(QWidget* parent, const FileDialogRequest& request);

/// Tests answer the dialogs through this hook instead of a window.
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

}  // namespace ortwal
