// File dialogs over QFileDialog (the platform's own where it has one).
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace ortwal {
namespace {

FileDialogHook& hook() {
  static FileDialogHook instance;
  return instance;
}

}  // namespace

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
