// The material dialog window's frame.
#include "ui/material_dialog.h"

#include "support/dictionary.h"

namespace ortwal {

TdlgChoiceMaterial::TdlgChoiceMaterial(QWidget* parent) : QDialog(parent) {
  setObjectName("TdlgChoiceMaterial");
  setWindowTitle(QString::fromStdString(Translate("Выбор материала")));
  setModal(true);
}

}  // namespace ortwal
