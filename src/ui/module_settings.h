// The user's settings of the module, whichever program has loaded it.
#pragma once

#include <QSettings>

namespace ortwal {

/// The module's settings: organisation "Ortwal", application "ortwal".
class ModuleSettings : public QSettings {
 public:
  ModuleSettings() : QSettings(QStringLiteral("Ortwal"), QStringLiteral("ortwal")) {}
};

}  // namespace ortwal
