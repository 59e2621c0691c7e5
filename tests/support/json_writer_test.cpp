// The batch tool's JSON: the same document indented, or on one line for JSON Lines.
#include "support/json_writer.h"

#include <gtest/gtest.h>

namespace ortwal {
namespace {

std::string sample(JsonLayout layout) {
  JsonWriter json(layout);
  json.beginObject().key("file").value("a \"b\"\n.ortwal_dat").key("results").beginObject();
  json.key("Aw").value(125.0).key("Flag_9").value(true).key("none").null().endObject();
  json.key("log").beginArray().value("x").value(2).endArray();
  json.key("empty").beginArray().endArray().key("nothing").beginObject().endObject().endObject();
  return json.str();
}

TEST(JsonWriter, LaysOutIndentedOrOnOneLine) {
  EXPECT_EQ(sample(JsonLayout::Indented),
            "{\n"
            "  \"file\": \"a \\\"b\\\"\\n.ortwal_dat\",\n"
            "  \"results\": {\n"
            "    \"Aw\": 125,\n"
            "    \"Flag_9\": true,\n"
            "    \"none\": null\n"
            "  },\n"
            "  \"log\": [\n"
            "    \"x\",\n"
            "    2\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"nothing\": {}\n"
            "}");
  EXPECT_EQ(sample(JsonLayout::OneLine),
            "{\"file\": \"a \\\"b\\\"\\n.ortwal_dat\", \"results\": {\"Aw\": 125, \"Flag_9\": true, \"none\": null}, "
            "\"log\": [\"x\", 2], \"empty\": [], \"nothing\": {}}");
}

}  // namespace
}  // namespace ortwal
