// The materials library: one exported entry, EXP_material, that lets the user
// choose a gear material from the materials table beside the library and
// answers with the chosen material's text.
#include <QApplication>
#include <QThread>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "material_choice_window.h"
#include "forms/material_record.h"
#include "forms/materials.h"
#include "support/codepage.h"
#include "support/language.h"
#include "support/own_path.h"
#include "ui/language_setting.h"
#include "support/text.h"

namespace {

// The answer of the last call, ours until the next one: the caller only reads it.
std::string answer;
bool choosing = false;

// Widgets need the caller's QApplication and its thread; we never make one of
// our own inside someone else's process.
bool canShowWindow() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!qobject_cast<QApplication*>(app)) {
    std::fprintf(stderr, "lomtex: the material choice needs the caller's QApplication; none is running\n");
    return false;
  }
  if (QThread::currentThread() != app->thread()) {
    std::fprintf(stderr, "lomtex: the material choice must be called from the application's main thread\n");
    return false;
  }
  return true;
}

// The chosen row as a material text in Windows-1251. The heat treatment goes
// into the record's second text, which the module does not read.
std::string materialText(const ortwal::MaterialRow& row) {
  ortwal::Material m = ortwal::FillMaterial(row.MATERIAL, row.HRC_HB, 0, row.SIGMA_HD, row.SIGMA_FD, row.SIGMA_RHD,
                                            row.SIGMA_RFD, row.SH, row.SF, row.MF);
  if (!ortwal::TrimBlanks(row.NOTE).empty()) m.Text2 = row.NOTE;
  return ortwal::Utf8ToCp1251(ortwal::MaterialToText(m));
}

// Runs the window over the table; the chosen material's text, or nothing when cancelled.
std::optional<std::string> chooseMaterial(const std::string& received) {
  // The table beside the library, wherever the module is installed.
  const std::string dir = ortwal::DirectoryOfCode(reinterpret_cast<const void*>(&chooseMaterial));
  const ortwal::MaterialTable table = ortwal::LoadMaterialTable(dir);
  // The window speaks the module's language, with the dictionary beside the library.
  ortwal::LoadLanguage(dir, ortwal::ChosenLanguage());

  std::optional<ortwal::MaterialPick> offered;
  ortwal::Material record;
  ortwal::MaterialPick pick;
  const std::string text = ortwal::Cp1251ToUtf8(received);
  if (ortwal::TextToMaterial(text, record, pick)) offered = pick;

  lomtex::MaterialChoiceWindow window(table, dir, offered, ortwal::OffersDrivingGearsMaterial(text),
                                      QApplication::activeWindow());
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  const int row = window.chosenRow();
  if (row < 0 || static_cast<std::size_t>(row) >= table.rows.size()) return std::nullopt;
  return materialText(table.rows[static_cast<std::size_t>(row)]);
}

}  // namespace

/// (0, 0, 1, the current material's text in Windows-1251, the result byte) →
/// the chosen material's text with the byte set to 1, or the received text
/// with the byte set to 0 when nothing was chosen. The three leading arguments
/// are fixed by the callers and not read.
extern "C" __attribute__((visibility("default"))) const char* EXP_material(int32_t, int32_t, unsigned char,
                                                                          const char* text, unsigned char* result) {
  unsigned char chosen = 0;
  std::string reply;
  try {
    reply = text ? text : "";
    if (choosing) {
      std::fprintf(stderr, "lomtex: the material choice is already open\n");
    } else if (canShowWindow()) {
      choosing = true;
      struct Done {
        ~Done() { choosing = false; }
      } done;
      if (std::optional<std::string> material = chooseMaterial(reply)) {
        reply = std::move(*material);
        chosen = 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lomtex: the material choice failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lomtex: the material choice failed\n");
  }
  answer = std::move(reply);
  if (result) *result = chosen;
  return answer.c_str();
}
