// The endurance window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <QDialog>

#include "strength/resource_form.h"
#include "strength/materials.h"

namespace ortwal {

struct CallFiles;

/// "Расчет на выносливость."
class TFormResource : public QDialog {
  Q_OBJECT
 public:
  TFormResource(GearPairData& record, const MaterialTable& materials, CallFiles& files, QWidget* parent = nullptr);
  ResourceForm& logic() { return form_; }

 private:
  ResourceForm form_;
  CallFiles& files_;
};

}  // namespace ortwal
