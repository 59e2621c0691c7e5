// The picture on the main window's left panel: a meshing external spur gear
// pair with true involute teeth, drawn in the manner of an engineering drawing.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QWidget>
#include <vector>

namespace ortwal {

/// A spur gear cut by the standard basic rack. Lengths are in modules.
struct PictureGear {
  int teeth = 17;
  double pressureAngle_rad = 0.3490658503988659;  ///< α of the basic rack, 20°
  double shift = 0;                               ///< profile shift coefficient x
  double addendum = 1;                            ///< ha*
  double clearance = 0.25;                        ///< c*
  double filletRadius = 0.38;                     ///< ρf*, the root fillet's arc (reduced where it does not fit)
  double thinning = 0;                            ///< circular tooth thickness taken off at the reference circle

  double referenceRadius() const { return teeth / 2.0; }
  double baseRadius() const;
  double tipRadius() const { return referenceRadius() + addendum + shift; }
  double rootRadius() const { return referenceRadius() - addendum - clearance + shift; }
  /// Half the tooth's angular thickness at the reference circle, radians.
  double halfToothAngle() const;
};

/// Which part of the profile an outline point lies on.
enum class ToothPart { Root, Fillet, Involute, Tip };

struct OutlinePoint {
  QPointF at;  ///< in modules, the gear's centre at the origin
  ToothPart part;
};

/// One tooth with the halves of the spaces beside it, centred on the +x axis:
/// from polar angle −π/z to +π/z through the root circle, the fillet arc (and,
/// where the base circle lies above the root circle, the radial line the flank
/// continues in below it), the involute flank, the tip and the other side in
/// mirror image. `flankSamples` points are put on each involute flank.
std::vector<OutlinePoint> ToothOutline(const PictureGear& gear, int flankSamples = 16);

/// The closed outline of the whole gear, turned by `rotation_rad` (the first
/// tooth's centreline) about `centre`, in modules.
QPolygonF GearOutline(const PictureGear& gear, double rotation_rad, QPointF centre = {}, int flankSamples = 16);

/// Where the two gears of an external pair stand: gear 1's centre at the
/// origin, gear 2's on the +x axis at the working centre distance (zero
/// backlash for unthinned teeth), each turned so that the teeth mesh.
struct PicturePair {
  double centreDistance;  ///< in modules
  double rotation1_rad;   ///< gear 1's first tooth centreline
  double rotation2_rad;   ///< gear 2's first tooth centreline
};

/// The placement of the pair after gear 1 has turned by `turn1_rad` from the
/// position where its tooth stands on the line of centres; gear 2 follows by
/// the ratio. Backlash from thinned teeth is taken up on one flank, so one
/// pair of flanks touches and none overlap.
PicturePair MeshPair(const PictureGear& gear1, const PictureGear& gear2, double turn1_rad);

/// The panel picture, 469 × 354 pixels at least, the pair drawn as large as
/// the picture is. The top-left corner, up to kLabelCorner, is left as plain
/// background for the product label the main window puts over it (37-pixel
/// bold italic at (8, 4): about 261 × 44 pixels).
class GearPicture : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kSize{469, 354};
  static constexpr QSize kLabelCorner{272, 52};

  explicit GearPicture(QWidget* parent = nullptr);
  QSize sizeHint() const override { return kSize; }

  /// The two gears as drawn, and how they stand.
  static PictureGear pinion();
  static PictureGear wheel();
  static PicturePair placement();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ortwal
