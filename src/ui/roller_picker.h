// The measuring roller or ball picker of the geometry window: a small list of
// the catalogue diameters opened at the mouse pointer, with the recommended
// diameter for the module.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "forms/catalogues.h"

class QLabel;
class QTableWidget;

namespace ortwal {

/// Top-left corner of a small window of `size` opened at `pointer`: 22 px below
/// it, moved left by its width when it would pass the right edge of `screen`,
/// and lifted to 22 px above the bottom edge when it would pass that.
QPoint PlaceBelowPointer(QSize size, QPoint pointer, QRect screen);
/// The same for the screen under the mouse pointer now.
QPoint PlaceBelowPointer(QSize size);

/// Roller (spur pair) or ball (helical pair) diameters, `DIAM`, in file order.
/// Enter or a double click takes the selected row, Esc closes without a choice.
class TdlgChoiceDr : public QDialog {
  Q_OBJECT
 public:
  /// Opens on the recommended row while `currentDr` is 0, else on the smallest
  /// diameter not below it.
  TdlgChoiceDr(const GearPairData& record, double currentDr, QWidget* parent = nullptr);

  /// The accepted diameter, mm; nothing until a row is taken.
  std::optional<double> chosen() const { return chosen_; }
  double recommended() const { return choice_.recommended; }

  QTableWidget* dbgDiam = nullptr;
  QLabel* lblRecomDr = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void take();

  RollerList list_;
  RollerChoice choice_;
  std::optional<double> chosen_;
};

}  // namespace ortwal
