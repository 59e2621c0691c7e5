// The geometry window window's frame.
#include "ui/geometry_window.h"

#include "entry/call_files.h"
#include "support/dictionary.h"

namespace ortwal {

TFormGeom::TFormGeom(GearPairData& record, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record), files_(files) {
  setObjectName("TFormGeom");
  setWindowTitle(QString::fromStdString(Translate("Геометрический расчет")));
  setModal(true);
}

}  // namespace ortwal
