// The calculation windows' frames: captions, sizes and closing.
#include "ui/calc_windows.h"

#include "entry/call_files.h"
#include "support/dictionary.h"

namespace ortwal {
namespace {

void frame(QDialog& dialog, const char* objectName, const char* caption) {
  dialog.setObjectName(objectName);
  dialog.setWindowTitle(QString::fromStdString(Translate(caption)));
  dialog.setModal(true);
}

}  // namespace

TFormGeom::TFormGeom(GearPairData& record, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record), files_(files) {
  frame(*this, "TFormGeom", "Геометрический расчет");
}

TFormStrength::TFormStrength(GearPairData& record, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record), files_(files) {
  frame(*this, "TFormStrength", "Расчет на прочность при действии максимальной нагрузки");
}

TFormResource::TFormResource(GearPairData& record, const MaterialTable& materials, CallFiles& files, QWidget* parent)
    : QDialog(parent), form_(record, materials), files_(files) {
  frame(*this, "TFormResource", "Расчет на выносливость.");
}

TFormProj::TFormProj(GearPairData& record, QWidget* parent) : QDialog(parent), form_(record) {
  frame(*this, "TFormProj", "Проектный расчет");
}

TdlgChoiceMaterial::TdlgChoiceMaterial(QWidget* parent) : QDialog(parent) {
  frame(*this, "TdlgChoiceMaterial", "Выбор материала");
}

}  // namespace ortwal
