#pragma once
// Internal to engine/backends/web: the calls into the page (knifeline-page.js).
// Functions that fill a buffer return the length the whole text needs.
#include <string>

extern "C" {
int knifeline_page_query(char* out, int capacity);
void knifeline_page_show_message(const char* text);
void knifeline_page_first_frame();
void knifeline_page_frame_cost(double milliseconds);
void knifeline_page_canvas_rect(double* out);
void knifeline_page_listen_hide();
int knifeline_storage_get(const char* key, char* out, int capacity);
int knifeline_storage_set(const char* key, const char* value, char* reason, int capacity);
void knifeline_files_persist();
int knifeline_device_language(char* out, int capacity);
int knifeline_device_processors();
int knifeline_device_platform(char* out, int capacity);
int knifeline_device_memory_mb();
int knifeline_device_vibrate(const int* pattern, int count);
int knifeline_page_open_tab(const char* address);
void knifeline_audio_follow_page();
}

namespace engine::page {

// The text a filling call gives, however long it is.
template <class Fill>
std::string ReadText(Fill fill) {
    std::string text(256, '\0');
    int needed = fill(text.data(), static_cast<int>(text.size()));
    if (needed < 0) return {};
    if (needed >= static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(needed) + 1, '\0');
        needed = fill(text.data(), static_cast<int>(text.size()));
        if (needed < 0) return {};
    }
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

} // namespace engine::page
