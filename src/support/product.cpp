// The product's title from the build's version header.
#include "support/product.h"

#include "ortwal/version.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {

std::string ProductVersion() { return ORTWAL_VERSION; }

std::string ProductTitle() {
  return ReplaceFirstPlaceholder(Translate("Ortwal %s", "VELMAR 5"), ProductVersion());
}

std::string BuildDateText() {
  // ORTWAL_BUILD_DATE is ISO, yyyy-mm-dd.
  const std::string iso = ORTWAL_BUILD_DATE;
  if (iso.size() != 10) return iso;
  return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4);
}

}  // namespace ortwal
