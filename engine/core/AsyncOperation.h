#pragma once
#include <string>
#include "engine/core/Event.h"

namespace engine {

// Progress of a background scene load. Progress rises to 0.9 while the
// scene is prepared and holds there until activation is allowed; activation
// happens at the end of a frame, then progress is 1 and isDone is true.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return _sceneName; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    int _mode = 0;
    float _progress = 0;
    bool _done = false;
};

} // namespace engine
