/*
 * Builds the string shown by a text element from its text set, format, casing and font. OnCreate
 * subscribes SetText to language changes and prepares the element; SetText rebuilds everything
 * from the assets at the first frame and on each change, so nothing is carried over from the
 * previous language.
 */
#include "framework/texts/GameTextComponent.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/GameControllerBase.h"
#include "framework/texts/TextCasing.h"

namespace Frameworks::GameTexts {

namespace {

using Controller = Components::Games::GameControllerBase;

// Searches only the pattern, never the inserted value, so a value containing the marker cannot
// cause a loop. With "<text>!" and "PLAY", the marker is found at 0, from becomes 6, and the tail
// "!" completes "PLAY!".
std::string ReplaceAll(const std::string& pattern, std::string_view marker, const std::string& value) {
    std::string out;
    out.reserve(pattern.size() + value.size());
    std::size_t from = 0;
    for (std::size_t at = pattern.find(marker); at != std::string::npos; at = pattern.find(marker, from)) {
        out.append(pattern, from, at - from);
        out += value;
        from = at + marker.size();
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

} // namespace

std::string GameTextComponent::MissingTextMessage() {
    std::string type = engine::TypeName(typeid(engine::Text));
    // Cuts the namespace, so "engine::Text" becomes "Text".
    if (std::size_t colons = type.rfind("::"); colons != std::string::npos) type.erase(0, colons + 2);
    return "There is no " + type + " component.";
}

void GameTextComponent::OnCreate() {
    Controller::Events::OnLanguageChange.Add(engine::Callback<>::Bind(this, &GameTextComponent::SetText));

    engine::Text* found = GetComponent<engine::Text>();
    if (!found) throw std::logic_error(MissingTextMessage());
    text = found;
    // A longer translation shrinks to fit; no text grows past its designed size.
    found->SetResizeTextMaxSize(found->fontSize());
    found->SetResizeTextForBestFit(true);
}

void GameTextComponent::OnFirstFrame() { SetText(); }

void GameTextComponent::SetText() {
    engine::Text* element = text.Get();
    if (!element) return;
    if (!gameTextSet) throw std::logic_error("[GameTextComponent] No text set on '" + gameObject().name + "'.");
    std::string s = gameTextSet->Text();
    if (!formatString.empty()) s = ReplaceAll(formatString, TEXT_MARKER, s);
    // Casing follows the format, so the format's own letters are raised too and its lowercase
    // marker is still found. It precedes the markup, so the tag and font name keep their case.
    if (upperCase) s = TextCasing::ToUpperForDevice(s);
    if (gameFontData) s = "<font=\"" + gameFontData->GetFontName() + "\">" + s + "</font>";
    element->SetText(std::move(s));
}

} // namespace Frameworks::GameTexts
