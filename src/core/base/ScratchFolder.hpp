// Private temporary folders. Every temporary place of the program is made
// here: the folder archive entries are extracted into, the archive writer's
// temporary file, and the folders of tests and benchmarks.
#pragma once

#include <string>
#include <string_view>

namespace pelora {

// $TMPDIR when set and not empty, else /tmp; ends in "/".
std::string temporaryFolder();

// Makes `base`/`prefix`XXXXXX with mode 0700 and returns its path ending in
// "/", or an empty string when it cannot be made.
std::string tryMakeFolderIn(const std::string& base, std::string_view prefix);

// Removes the folders in `base` named `prefix`, a process id, "-" and
// anything, that belong to this user and whose process no longer runs:
// what a process killed before it could clean up left behind.
void removeFoldersOfEndedProcesses(const std::string& base, std::string_view prefix);

// Removes the files in `folder` named `prefix` and six more characters that
// belong to this user and were last changed more than `ageSeconds` ago:
// the temporary files of writes that a kill interrupted.
void removeStaleTemporaryFiles(const std::string& folder, std::string_view prefix, long ageSeconds);

// A new private folder under temporaryFolder(), removed with everything in
// it when the object goes. Throws pelora::Error when it cannot be made.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "pelora-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return path_; }
    // Keeps the folder when the object goes.
    void release() { path_.clear(); }

private:
    std::string path_;
};

} // namespace pelora
