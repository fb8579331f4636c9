// SPDX-License-Identifier: MIT
#include "platform/trace/same_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/trace/script.h"

namespace velt::trace {
namespace {

namespace fs = std::filesystem;

// Which file a path names: its device and inode when it is there, through any links; else
// where writing to it would make it.
struct Identity {
  // Chooses what identifies the file: dev and ino when true, where when false.
  bool exists = false;
  bool device = false;
  dev_t dev = 0;
  ino_t ino = 0;
  std::string where;
};

// Follows by hand only links that lead to nothing yet; stat goes through the others. What exists
// is identified by device and inode, the rest by a normalized absolute path.
Identity IdentityOf(const fs::path& given) {
  std::error_code error;
  // A bare file name has an empty parent_path, which here means the current folder.
  fs::path at = given.empty() ? fs::path(".") : given;
  // Written through, a symbolic link to a file not made yet makes that file.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    struct stat target {};
    // Stops at a path that is missing, is no link, or is a link whose target exists.
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        ::stat(at.c_str(), &target) == 0) {
      break;
    }
    const fs::path next = fs::read_symlink(at, error);
    if (error) break;
    // A relative target counts from the link's own folder: out/a pointing to b means out/b.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  Identity identity;
  struct stat status {};
  if (::stat(at.c_str(), &status) == 0) {
    identity.exists = true;
    identity.device = S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode);
    identity.dev = status.st_dev;
    identity.ino = status.st_ino;
    return identity;
  }
  const fs::path absolute = fs::absolute(at, error).lexically_normal();
  // Resolves links in the part of the path that exists, so two routes to one folder give the same
  // text; on an error the unresolved path serves.
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  identity.where = (error ? absolute : canonical).string();
  return identity;
}

bool Same(const Identity& a, const Identity& b) {
  // A file that exists cannot be one still to be made, so the two kinds of identity are not mixed.
  if (a.device || b.device || a.exists != b.exists) return false;
  return a.exists ? a.dev == b.dev && a.ino == b.ino : a.where == b.where;
}

std::string Named(const NamedFile& file) {
  return file.option + " " + ShownName(file.path);
}

}  // namespace

bool IsDumpFileName(const std::string& name, bool png) {
  const std::size_t dash = name.find('-');
  const std::size_t dot = name.rfind('.');
  // The first dash needs four characters before it, and the last dot at least one between it and
  // the dash: "0001-a.txt" passes with dash 4 and dot 6, "0001-.txt" fails with dot 5.
  if (dash == std::string::npos || dash < 4 || dot == std::string::npos || dot <= dash + 1) {
    return false;
  }
  if (!std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dash),
                   [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  const std::string extension = name.substr(dot);
  return extension == ".scr" || extension == ".txt" || (png && extension == ".png");
}

std::optional<std::string> SameFileProblem(const std::vector<NamedFile>& inputs,
                                           const std::vector<NamedFile>& outputs,
                                           const std::string& dump_dir, bool png) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const Identity output = IdentityOf(outputs[i].path);
    for (const NamedFile& input : inputs) {
      if (Same(output, IdentityOf(input.path))) {
        return Named(outputs[i]) + " is the same file as " + Named(input) +
               ": the run would write over what it reads";
      }
    }
    // Looks only at earlier outputs, so each pair is compared once.
    for (std::size_t j = 0; j < i; ++j) {
      if (Same(output, IdentityOf(outputs[j].path))) {
        return Named(outputs[i]) + " is the same file as " + Named(outputs[j]) +
               ": the two would write over each other";
      }
    }
  }
  if (dump_dir.empty()) return std::nullopt;
  std::vector<NamedFile> files = inputs;
  files.insert(files.end(), outputs.begin(), outputs.end());
  const Identity folder = IdentityOf(dump_dir);
  const std::string dumps = "the dump folder --dump-dir " + ShownName(dump_dir);
  for (const NamedFile& file : files) {
    const fs::path path(file.path);
    // Judged by name and folder, so it also catches a file that no dump has written yet.
    if (IsDumpFileName(path.filename().string(), png) &&
        Same(IdentityOf(path.parent_path()), folder)) {
      return Named(file) + " is in " + dumps + " under a dump's name: a dump would write over it";
    }
  }
  // A link the folder holds under a dump's name is written through.
  std::error_code error;
  // A folder that is missing or cannot be listed ends the loop at once and counts as no problem.
  for (fs::directory_iterator entry(dump_dir, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!IsDumpFileName(name, png)) continue;
    const Identity dump = IdentityOf(entry->path());
    for (const NamedFile& file : files) {
      if (Same(dump, IdentityOf(file.path))) {
        return dumps + " holds " + ShownName(name) + ", the same file as " + Named(file) +
               ": a dump would write over it";
      }
    }
  }
  return std::nullopt;
}

}  // namespace velt::trace
