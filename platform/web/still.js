// SPDX-License-Identifier: MIT
// The still picture's module ends its one run the moment the picture is up, by a throw that
// passes straight out of the module to the page (which lets the module go): it has no exceptions
// of C++'s to unwind with, and nothing of it is used again.

mergeInto(LibraryManager.library, {
  velt_still_shown: function(graphics) {
    throw {veltStillShown: graphics !== 0};
  },
});
