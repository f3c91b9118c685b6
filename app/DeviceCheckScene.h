#pragma once
// A scene that exercises the device: sprites at known places, text with every language's
// special characters, and a sound on click.
namespace engine {
class Scene;
}

namespace app {
void BuildDeviceCheckScene(engine::Scene& scene);
}
