// File dialogs over QFileDialog (the platform's own where it has one).
#include "ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "entry/data_preview.h"
#include "ui/module_settings.h"

namespace ortwal {
namespace {

FileDialogHook& hook() {
  static FileDialogHook instance;
  return instance;
}

constexpr const char* kFolderKey = "dataFiles/lastFolder";

bool sameFolder(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

}  // namespace

QString ChooseDataFileFolder(const QString& remembered, const QString& moduleDir, bool moduleDirWritable,
                             const QString& documents, const QString& home) {
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
    // An installed module's directory is no place to write data files.
    const bool module = !moduleDir.isEmpty() && sameFolder(remembered, moduleDir);
    if (!module || moduleDirWritable) return QDir::cleanPath(remembered);
  }
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QDir::cleanPath(documents);
  return QDir::cleanPath(home);
}

QString DataFileFolder(const std::string& moduleDir) {
  const ModuleSettings settings;
  const QString module = QString::fromStdString(moduleDir);
  return ChooseDataFileFolder(settings.value(kFolderKey).toString(), module, QFileInfo(module).isWritable(),
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

void RememberDataFileFolder(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (folder.isEmpty()) return;
  ModuleSettings settings;
  settings.setValue(kFolderKey, folder);
}

QString DataFileStartPath(const std::string& lastFileName, const std::string& moduleDir) {
  QString folder = DataFileFolder(moduleDir);
  if (!folder.endsWith(QChar('/'))) folder += QChar('/');
  return QString::fromStdString(PreviewStartName(lastFileName, folder.toStdString()));
}

void SetFileDialogHook(FileDialogHook h) { hook() = std::move(h); }

std::optional<QString> AskFile(QWidget* parent, const FileDialogRequest& r) {
  if (hook()) return hook()(r);
  QFileDialog dialog(parent, r.title, QString(), r.filter);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(r.defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!r.initialPath.isEmpty()) dialog.selectFile(r.initialPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

}  // namespace ortwal
