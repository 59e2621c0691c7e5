// The strength window window's frame.
#include "ui/strength_window.h"

#include "entry/call_files.h"
#include "support/dictionary.h"

namespace ortwal {

TFormStrength::TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record), files_(files) {
  setObjectName("TFormStrength");
  setWindowTitle(QString::fromStdString(Translate("Расчет на прочность при действии максимальной нагрузки")));
  setModal(true);
}

}  // namespace ortwal
