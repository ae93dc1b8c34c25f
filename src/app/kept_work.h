// The users' work carried from one run to the next: what each window keeps across a close,
// written to one file within a second of a change and at the end, and taken back at the start
// as if each window had been closed and is opened again.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kept/state_file.h"
#include "ui/desktop.h"

namespace kept {
class Fields;
}

namespace app {

// A window whose work is kept, and its list of kept fields.
struct KeptWindow {
    const char* name;
    void (*visit)(ui::Form& form, kept::Fields& fields);
};
const std::vector<KeptWindow>& keptWindows();

// The kept fields of every such window that exists, as the file's text.
std::string keptText(ui::Desktop& desktop);
// Takes the windows' fields back from a file's text, all or nothing: the reason it was
// refused (and nothing changed), or nullopt.
std::optional<std::string> restoreKept(ui::Desktop& desktop, std::string_view text);

// The texts the user reads.
inline constexpr const char* KeptWorkTitle = "Vantorel";
std::string unreadableMessage(const std::string& asidePath);
std::string cannotKeepMessage(const std::string& folder, const std::string& why);
std::string leftInPlaceMessage(const std::string& path);
std::string keptAgainMessage(const std::string& folder);

class KeptWork {
public:
    // `folder` empty: nowhere to keep the work. `fresh`: a run of its own, which neither reads
    // the kept work nor writes over it.
    KeptWork(ui::Desktop& desktop, std::string folder, bool fresh);

    // Reads the file and gives each window its work back, or says why not.
    void start(std::time_t now);
    // Writes the windows' work when it changed since it was read or last written; after a
    // failed write, at every call until one succeeds.
    void saveIfChanged();

    const std::string& path() const { return file_.path(); }
    // The user was told that the work cannot be kept, and it has not been kept since.
    bool toldCannotKeep() const { return toldCannotKeep_; }
    kept::StateFile& file() { return file_; }

private:
    void cannotKeep(const std::string& why);
    void tell(const std::string& text);

    ui::Desktop& desktop_;
    kept::StateFile file_;
    bool fresh_;
    std::string lastWritten_;
    bool toldCannotKeep_ = false;
    // What is in the file's place could not be read nor moved: nothing is written over it.
    bool leftInPlace_ = false;
};

}  // namespace app
