// The choice of the gear arrangement scheme (1 to 7) from a drawing of the
// schemes, opened by the strength and design windows.
#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class QSpinBox;

namespace ortwal {

class TVekSlide;

/// A click area over the drawing: its name, its rectangle in the panel's
/// client area and the scheme it chooses.
struct SchemeArea {
  const char* name;
  QRect rect;
  int scheme;
};

/// The areas, one table cell of the slide "ORTWAL" each. Schemes 3 and 5 are
/// drawn twice, gears near one bearing and near the other.
extern const std::array<SchemeArea, 9> kSchemeAreas;

class TdlgChoiceTypGear : public QDialog {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{762, 511};
  static constexpr QRect kPanelRect{4, 6, 751, 418};
  static constexpr int kHelpTopic = 132;

  explicit TdlgChoiceTypGear(QWidget* parent = nullptr);

  QFrame* Panel1;
  TVekSlide* VekSlide1;
  QLabel* lblTypGear;
  QSpinBox* edtTypGear;
  QFrame* Bevel1;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void placeSchemeBox();
};

/// The caller's sequence: the dialog opened modally with the spin box at
/// `current`; the chosen scheme on "Да", nothing on "Отмена" or the close box.
std::optional<int> ChooseArrangement(QWidget* parent, int current);

}  // namespace ortwal
