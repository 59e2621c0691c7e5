// The resource window window's frame.
#include "ui/resource_window.h"

#include "entry/call_files.h"
#include "support/dictionary.h"

namespace ortwal {

TFormResource::TFormResource(GearPairData& record, const MaterialTable& materials, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record, materials), files_(files) {
  setObjectName("TFormResource");
  setWindowTitle(QString::fromStdString(Translate("Расчет на выносливость.")));
  setModal(true);
}

}  // namespace ortwal
