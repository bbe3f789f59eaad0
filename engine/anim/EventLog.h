#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// Writes a log line for each animation event that calls it, so a script or a content
// author can see what a clip calls and when ("event: Canvas/Door log opened").
// Operations: log(string), logInt(int), logFloat(float), mark().
class EventLog : public Component {
  public:
    static void reflect(Reflect<EventLog>& r);
    void log(std::string text);
    void logInt(int value);
    void logFloat(float value);
    void mark();
    int calls() const { return calls_; }

  private:
    int calls_ = 0;
};

}  // namespace tricklet
