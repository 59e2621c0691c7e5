// The calculation windows of a call: each a modal dialog over the logic object
// of its window (the boxes and commands live in core). Created once per call,
// shown any number of times.
#pragma once

#include <QDialog>

#include "geometry/geometry_form.h"
#include "strength/materials.h"
#include "strength/proj_form.h"
#include "strength/resource_form.h"
#include "strength/strength_form.h"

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

/// "Проектный расчет".
class TFormProj : public QDialog {
  Q_OBJECT
 public:
  explicit TFormProj(GearPairData& record, QWidget* parent = nullptr);
  ProjForm& logic() { return form_; }

 private:
  ProjForm form_;
};

/// The material dialog of a call (the choice itself runs in the materials library).
class TdlgChoiceMaterial : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgChoiceMaterial(QWidget* parent = nullptr);
};

}  // namespace ortwal
