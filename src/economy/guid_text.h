#pragma once
// GuidText: the developers' help-text list. Key O exports it to "/Data/GuidData.json" under the asset folder,
// key I imports it from there.
#include <string>
#include <vector>

#include "engine/object/component.h"

class GuidText : public engine::Component {
 public:
  std::vector<std::string> guidText;

  /// The asset file the list goes to and comes from.
  static std::string FilePath();
  /// Writes the list as pretty-printed JSON followed by a line break; false (and an error) when it cannot.
  bool Export() const;
  /// Reads the file whole when it exists and overwrites the list with what it holds (any length), then logs
  /// guidText[1]. A missing file does nothing; a damaged one is reported and leaves the list as it was.
  bool Import();

  template <class V>
  void Fields(V& v) {
    v("guidText", guidText);
  }

 protected:
  void OnCreate() override;
  void Update() override;
};
