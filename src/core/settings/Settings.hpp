// The settings kept between runs, in an INI file with one section
// "Pelora": "WriteMode" (integer, default 1) and "AutoLoadDayTip" ("1" or
// "0"; any non-zero integer reads as on; default on); and for the essay
// "EssayTarget" (目标字数, 0 for none), "GridColumns" and "GridRows" (the
// grid paper, default 20 by 20) and "GridInk" (1 green, 2 red); and
// "RecoveryMinutes" (自动保存恢复信息，间隔 N 分钟: how often a changed
// document's recovery copy is written while typing goes on; default 1, 0
// for never). These keys are written only when they differ from their
// defaults or stand in the file already.
#pragma once

#include <string>

namespace pelora {

struct Settings {
    int writeMode = 1;
    bool autoLoadDayTip = true;
    int essayTarget = 0;
    int gridColumns = 20;
    int gridRows = 20;
    int gridInk = 1;
    int recoveryMinutes = 1;
    bool operator==(const Settings&) const = default;
};

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // Reads the settings; a missing file or key, or a value that is not an
    // integer, gives the default. A damaged file (bytes that are no INI
    // text) is moved aside to PATH.damaged and gives the defaults, so that
    // save() writes a fresh file; damagedCopy() then names the copy. A file
    // that cannot be read, or a damaged one that cannot be moved, gives the
    // defaults and makes the file read-only for this run, so that save()
    // leaves it as it was.
    Settings load();
    // Writes the keys, keeping every other line of the file; the file is
    // replaced atomically. Does nothing when load() had to leave the file.
    // Throws pelora::Error when the file cannot be written.
    void save(const Settings& settings);

    bool writable() const { return writable_; }
    const std::string& path() const { return path_; }
    // Where the last load() put a damaged file; empty when it found none.
    const std::string& damagedCopy() const { return damagedCopy_; }

private:
    // The defaults, after moving the damaged file aside.
    Settings damaged();

    std::string path_;
    std::string damagedCopy_;
    bool writable_ = true;
};

} // namespace pelora
