// The proj window window's frame.
#include "ui/proj_window.h"

#include "support/dictionary.h"

namespace ortwal {

TFormProj::TFormProj(GearPairData& record, QWidget* parent) : QDialog(parent), form_(record) {
  setObjectName("TFormProj");
  setWindowTitle(QString::fromStdString(Translate("Проектный расчет")));
  setModal(true);
}

}  // namespace ortwal
