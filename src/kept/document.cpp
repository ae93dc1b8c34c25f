// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kept/document.h"

#include <algorithm>
#include <vector>

namespace kept {

std::string compose(const Tree& windows, const Tree& notes, const std::string& writer)
{
    Tree doc = Tree::object();
    doc["format"] = Format;
    doc["version"] = Version;
    doc["windows"] = windows;
    if (notes.is_array() && !notes.empty())
        doc["notes"] = notes;
    if (!writer.empty())
        doc["writer"] = writer;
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

bool shortText(const Tree& t) { return t.is_string() && t.get_ref<const std::string&>().size() <= MaxNoteText; }

bool shortTexts(const Tree& t, size_t most)
{
    return t.is_array() && t.size() <= most && std::all_of(t.begin(), t.end(), shortText);
}

// The note as a copy wrote it, or null. An earlier version named the file by its whole path:
// only its name is kept, so that a note never leads the user to a path of its own choosing.
Tree noteOf(Tree note)
{
    if (!note.is_object())
        return nullptr;
    const auto copy = note.find("copy"), file = note.find("file"), fields = note.find("fields");
    if (copy == note.end() || !shortText(*copy) || file == note.end() || !file->is_string() ||
        fields == note.end() || !shortTexts(*fields, MaxNoteFields))
        return nullptr;
    std::string name = file->get<std::string>();
    if (name.size() > 4 * MaxNoteText)
        return nullptr;
    name.erase(0, name.rfind('/') + 1);
    if (!asideName(name, AsideOtherCopy))
        return nullptr;
    Tree out = {{"copy", *copy}, {"file", name}, {"fields", *fields}};
    if (const auto forCopy = note.find("for"); forCopy != note.end() && shortText(*forCopy))
        out["for"] = *forCopy;
    // A note of an earlier version names no copy kept aside, and its user was told in its time.
    const auto told = note.find("told");
    out["told"] = told != note.end() && shortTexts(*told, 4) ? *told : Tree::array({*copy});
    return out;
}

}  // namespace

bool asideName(std::string_view name, std::string_view prefix)
{
    // "work-other-copy-2026-03-04-050607.json", or "...-<n>.json"
    constexpr std::string_view Suffix = ".json";
    if (name.size() > MaxNoteText || !name.starts_with(prefix) || !name.ends_with(Suffix))
        return false;
    const std::string_view stamp = name.substr(prefix.size(), name.size() - prefix.size() - Suffix.size());
    constexpr std::string_view Form = "dddd-dd-dd-dddddd";
    auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (stamp.size() < Form.size())
        return false;
    for (size_t i = 0; i < Form.size(); ++i)
        if (Form[i] == 'd' ? !digits(stamp.substr(i, 1)) : stamp[i] != '-')
            return false;
    // A second file in the same second: "-1" and on.
    const std::string_view more = stamp.substr(Form.size());
    return more.empty() || (more[0] == '-' && digits(more.substr(1)));
}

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
    Document out;
    out.windows = std::move(*windows);
    if (const auto writer = doc.find("writer"); writer != doc.end() && shortText(*writer))
        out.writer = writer->get<std::string>();
    // The newest notes, looked at from the end: as many as a file may carry, in one pass.
    if (const auto notes = doc.find("notes"); notes != doc.end() && notes->is_array()) {
        std::vector<Tree> newest;
        for (auto it = notes->rbegin(); it != notes->rend() && newest.size() < MaxNotes; ++it)
            if (Tree note = noteOf(std::move(*it)); !note.is_null())
                newest.push_back(std::move(note));
        for (auto it = newest.rbegin(); it != newest.rend(); ++it)
            out.notes.push_back(std::move(*it));
    }
    return out;
}

}  // namespace kept
