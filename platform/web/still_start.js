// SPDX-License-Identifier: MIT
// velt-still.js starts its module the moment it has run, while the page is still being read, so
// that the module is compiled by the time the page's script wants the still picture: that script
// (page/main.js) hands it the canvas and draws. A module that cannot start is the page's to note.
window.veltStill = VeltStill({});
window.veltStill.catch(function() {});
