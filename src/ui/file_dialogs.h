// The module's file dialogs, with a hook through which tests answer them.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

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

/// The folder the data-file dialogs start in: the one a data file was last
/// read from or written to (in this call or an earlier one) while it exists,
/// the module directory `moduleDir` only while it is writable too; else the
/// user's documents folder, or the home folder without one.
QString DataFileFolder(const std::string& moduleDir);
/// The rule of DataFileFolder over its inputs: the remembered folder (empty
/// for none), the module directory and whether the user may write there, the
/// documents and home folders.
QString ChooseDataFileFolder(const QString& remembered, const QString& moduleDir, bool moduleDirWritable,
                             const QString& documents, const QString& home);
/// Remembers the folder of the data file `path` for the following dialogs.
void RememberDataFileFolder(const QString& path);
/// Where a data-file dialog starts for `lastFileName`: a path as it is, a bare
/// name in DataFileFolder.
QString DataFileStartPath(const std::string& lastFileName, const std::string& moduleDir);

/// Tests answer the dialogs through this hook instead of a window.
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

}  // namespace ortwal
