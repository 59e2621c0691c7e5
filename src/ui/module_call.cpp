// The windows of one call and what the reset and the data file do to them.
#include "ui/module_call.h"

#include <initializer_list>

#include "support/dictionary.h"
#include "support/text.h"
#include "ui/calc_windows.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace ortwal {

ModuleCall::ModuleCall(GearPairData& d, CallFiles callFiles, QWidget* owner)
    : data(d), files(std::move(callFiles)), materials(LoadMaterialTable(d.ModuleDir)) {
  main = std::make_unique<TMainForm>(*this, owner);
  geometry = std::make_unique<TFormGeom>(data, files, main.get());
  variant = std::make_unique<TFormVariantCalc>(data, main.get());
  material = std::make_unique<TdlgChoiceMaterial>(main.get());
  strength = std::make_unique<TFormStrength>(data, files, main.get());
  strength->setWriteCommand([this] { main->miWriteClick(); });
  resource = std::make_unique<TFormResource>(data, materials, files, main.get());
  resource->setWriteCommand([this] { main->miWriteClick(); });
  design = std::make_unique<TFormProj>(data, main.get());
  design->setWriteCommand([this] { main->miWriteClick(); });
  // What the user changes in a window counts for the question on leaving.
  for (calc_window::Window* window :
       std::initializer_list<calc_window::Window*>{geometry.get(), strength.get(), resource.get(), design.get()}) {
    window->setShownHandler([this] { files.unsaved.windowShown(data); });
    QObject::connect(window, &QDialog::finished, window, [this] { files.unsaved.windowClosed(data); });
  }
}

ModuleCall::~ModuleCall() {
  design.reset();
  resource.reset();
  strength.reset();
  material.reset();
  variant.reset();
  geometry.reset();
  main.reset();
}

void ModuleCall::ResetToDefaults() {
  geometry->logic().resetControls();
  ortwal::ResetToDefaults(data);
  resource->logic().regimesReplaced();
  main->calculationStageReset();
}

ReadDataResult ModuleCall::ReadDataFile(const std::string& path) {
  ReadDataResult result = ortwal::ReadDataFile(data, path);
  if (result.status != ReadStatus::Ok && result.status != ReadStatus::Missing) {
    ShowMessage(main.get(), MessageKind::Error,
                ReplaceFirstPlaceholder(Translate("Не удается прочитать файл %s"), path) + "||" + result.error);
    return result;
  }
  geometry->logic().reflectDataFile();
  resource->logic().regimesReplaced();
  // What could not be taken as written, said once, in one box.
  InputWarnings warnings = result.warnings;
  const InputWarnings record = RecordWarnings(data);
  warnings.insert(warnings.end(), record.begin(), record.end());
  if (!warnings.empty()) {
    std::string text = ReplaceFirstPlaceholder(Translate("Файл %s прочитан с замечаниями:"), path);
    for (const InputWarning& w : warnings) text += "||" + InputWarningText(w);
    ShowMessage(main.get(), MessageKind::Warning, text);
  }
  result.warnings = std::move(warnings);
  return result;
}

int ModuleCall::exec() {
  files.unsaved.saved(data);  // the call starts from what it was given
  return main->exec();
}

}  // namespace ortwal
