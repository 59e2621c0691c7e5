// The design window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <QDialog>

#include "strength/proj_form.h"

namespace ortwal {

/// "Проектный расчет".
class TFormProj : public QDialog {
  Q_OBJECT
 public:
  explicit TFormProj(GearPairData& record, QWidget* parent = nullptr);
  ProjForm& logic() { return form_; }

 private:
  ProjForm form_;
};

}  // namespace ortwal
