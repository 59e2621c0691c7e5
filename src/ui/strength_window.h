// The strength window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <QDialog>

#include "strength/strength_form.h"

namespace ortwal {

struct CallFiles;

/// "Расчет на прочность при действии максимальной нагрузки".
class TFormStrength : public QDialog {
  Q_OBJECT
 public:
  TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent = nullptr);
  StrengthForm& logic() { return form_; }

 private:
  StrengthForm form_;
  CallFiles& files_;
};

}  // namespace ortwal
