#include "kept/merge.h"

namespace kept {

bool changedHere(const Tree& now, const Bases& bases)
{
    for (auto it = now.begin(); it != now.end(); ++it) {
        const auto base = bases.own.find(it.key());
        if (base == bases.own.end() || *base != it.value())
            return true;
    }
    return false;
}

Merged merge(const Tree& file, const Tree& now, const Bases& bases)
{
    Merged out;
    out.windows = file.is_object() ? file : Tree::object();
    for (auto it = now.begin(); it != now.end(); ++it) {
        const std::string& name = it.key();
        const Tree& mine = it.value();
        const auto there = out.windows.find(name);
        if (there == out.windows.end() || *there == mine) {
            out.windows[name] = mine;
            out.own.push_back(name);
            continue;
        }
        const auto ownBase = bases.own.find(name);
        if (ownBase != bases.own.end() && *ownBase == mine)
            continue;  // changed only by the other copy, if at all: the file's record stays
        const auto fileBase = bases.file.find(name);
        if (fileBase == bases.file.end() || *fileBase != *there)
            out.bothChanged.push_back(name);
        *there = mine;
        out.own.push_back(name);
    }
    return out;
}

void wrote(Bases& bases, const Merged& merged)
{
    for (const std::string& name : merged.own) {
        const Tree& record = merged.windows.at(name);
        bases.file[name] = record;
        bases.own[name] = record;
    }
}

}  // namespace kept
