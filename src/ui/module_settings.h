// The user's settings of the module, whichever program has loaded it.
#pragma once

#include <QSettings>

namespace ortwal {

/// The module's settings: organisation and application "Ortwal", named here
/// since a host may have set its own names or none.
class ModuleSettings : public QSettings {
 public:
  ModuleSettings() : QSettings(QStringLiteral("Ortwal"), QStringLiteral("Ortwal")) {}
};

}  // namespace ortwal
