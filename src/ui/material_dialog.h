// The material dialog of a call (the choice itself runs in the materials library).
#pragma once

#include <QDialog>


namespace ortwal {

/// The material dialog of a call (the choice itself runs in the materials library).
class TdlgChoiceMaterial : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgChoiceMaterial(QWidget* parent = nullptr);
};

}  // namespace ortwal
