/*
 * Collects the GUI drawing calls of one frame in a single shared list, in call order. Each drawing
 * call builds a command and appends it through Current, which first drops a list stamped with
 * another frame number.
 */
#include "engine/render/Gui.h"

#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct DrawList {
    std::vector<GuiCommand> commands;
    int frame = -1;
};
DrawList& list() {
    static DrawList l;
    return l;
}
/// A list left over from an earlier frame is dropped, so it never grows even where no
/// GuiSystem runs.
std::vector<GuiCommand>& Current() {
    DrawList& l = list();
    if (l.frame != Time::frameCount()) {
        l.commands.clear();
        l.frame = Time::frameCount();
    }
    return l.commands;
}
}  // namespace

void Gui::DrawTexture(Rect rect, SpriteRef sprite, Color tint) {
    // A sprite that failed to load is null and queues nothing.
    if (!sprite) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = rect;
    c.sprite = std::move(sprite);
    c.color = tint;
    Current().push_back(std::move(c));
}

void Gui::Label(Rect rect, std::string text, int fontSize, Color color, TextAnchor alignment) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = rect;
    c.text = std::move(text);
    c.fontSize = fontSize;
    c.color = color;
    c.alignment = alignment;
    Current().push_back(std::move(c));
}

void Gui::Box(Rect rect, Color color) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Box;
    c.rect = rect;
    c.color = color;
    Current().push_back(std::move(c));
}

// Hands out the live list, not a copy: later drawing calls add to it and the next frame empties
// it.
const std::vector<GuiCommand>& Gui::commands() { return Current(); }

void Gui::Clear() {
    list().commands.clear();
    // Stamping the frame here keeps Current from clearing the list again.
    list().frame = Time::frameCount();
}

}  // namespace engine
