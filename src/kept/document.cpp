// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kept/document.h"

#include <algorithm>

namespace kept {

std::string compose(const Tree& windows, const Tree& notes)
{
    Tree doc = Tree::object();
    doc["format"] = Format;
    doc["version"] = Version;
    doc["windows"] = windows;
    if (notes.is_array() && !notes.empty())
        doc["notes"] = notes;
    // Bad bytes in a text become U+FFFD rather than stopping the write.
    return doc.dump(-1, ' ', false, Tree::error_handler_t::replace) + "\n";
}

namespace {

// The deepest nesting of brackets outside texts, without building anything.
bool nestsWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool isNote(const Tree& note)
{
    if (!note.is_object())
        return false;
    const auto copy = note.find("copy"), file = note.find("file"), fields = note.find("fields");
    if (copy == note.end() || !copy->is_string() || file == note.end() || !file->is_string() ||
        fields == note.end() || !fields->is_array())
        return false;
    return std::all_of(fields->begin(), fields->end(), [](const Tree& f) { return f.is_string(); });
}

}  // namespace

Document documentOf(std::string_view text)
{
    if (!nestsWithin(text, MaxDepth))
        throw Refused("nested too deeply");
    Tree doc = Tree::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded())
        throw Refused("not whole");
    if (!doc.is_object())
        throw Refused("not a record");
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != Format)
        throw Refused("of another format");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
        throw Refused("without a version");
    if (version->is_number_unsigned() ? version->get<uint64_t>() > static_cast<uint64_t>(Version)
                                      : version->get<int64_t>() > Version)
        throw Newer("of a newer version");
    if (version->get<int64_t>() < 1)
        throw Refused("without a version");
    const auto windows = doc.find("windows");
    if (windows == doc.end() || !windows->is_object())
        throw Refused("without windows");
    Document out{std::move(*windows)};
    if (const auto notes = doc.find("notes"); notes != doc.end() && notes->is_array())
        for (Tree& note : *notes)
            if (isNote(note))
                out.notes.push_back(std::move(note));
    while (out.notes.size() > MaxNotes)
        out.notes.erase(out.notes.begin());
    return out;
}

}  // namespace kept
