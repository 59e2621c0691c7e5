// The geometry window of a call: a modal dialog over its logic object (the boxes
// and commands live in core). Created once per call, shown any number of times.
#pragma once

#include <QDialog>

#include "geometry/geometry_form.h"

namespace ortwal {

struct CallFiles;

/// "Геометрический расчет".
class TFormGeom : public QDialog {
  Q_OBJECT
 public:
  TFormGeom(GearPairData& record, CallFiles& files, QWidget* parent = nullptr);
  GeometryForm& logic() { return form_; }

 private:
  GeometryForm form_;
  CallFiles& files_;
};

}  // namespace ortwal
